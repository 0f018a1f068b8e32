/*
 * Flattens an element and its descendants by recursion, so a test can compare a whole tree with
 * one literal.
 */
#include "TreeDump.h"
#include "TestSupport.h"

#include <map>

namespace vmxtest {

std::string Dump(const CXmlElement& element)
{
    std::string out = Utf8(element.m_strName);
    if (!element.m_strValue.IsEmpty())
        out += "\"" + Utf8(element.m_strValue) + "\"";
    if (!element.m_attributes.IsEmpty()) {
        // The attribute map promises no order of its own, so the pairs go through a sorted map.
        std::map<std::string, std::string> sorted;
        POSITION pos = element.m_attributes.GetStartPosition();
        while (pos) {
            CString key, value;
            element.m_attributes.GetNextAssoc(pos, key, value);
            sorted[Utf8(key)] = Utf8(value);
        }
        out += "[";
        // Before the first pair the text still ends in the bracket, so no blank is written.
        for (const auto& [key, value] : sorted)
            out += (out.back() == '[' ? "" : " ") + key + "=" + value;
        out += "]";
    }
    if (!element.m_children.empty()) {
        out += "(";
        for (const auto& child : element.m_children)
            out += (out.back() == '(' ? "" : " ") + Dump(*child);
        out += ")";
    }
    return out;
}

} // namespace vmxtest
