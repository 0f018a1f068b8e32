// Invariant checks of the XML and JSON readers over arbitrary input.
#include "ParserProbe.h"

#include "XmlDocument.h"

#include <vector>

namespace vmxtest {

namespace {

// Every element's parent link points at the element that holds it; no deeper than the limit.
std::string CheckTree(const CXmlElement& root)
{
    // An explicit stack instead of recursion, so checking a deep tree does not use up the call
    // stack. The root counts as depth 0, and its own parent link is not checked.
    std::vector<std::pair<const CXmlElement*, int>> pending = {{&root, 0}};
    while (!pending.empty()) {
        // Copied out before pop_back, which destroys the entry.
        auto [element, depth] = pending.back();
        pending.pop_back();
        if (depth > CXmlDocument::kMaxDepth + 1)
            return "tree deeper than the limit";
        for (const auto& child : element->m_children) {
            if (child->m_pParent != element)
                return "broken parent link";
            pending.push_back({child.get(), depth + 1});
        }
    }
    return {};
}

bool IsEmpty(const CXmlElement& root)
{
    return root.m_strName.IsEmpty() && root.m_children.empty() && root.m_strValue.IsEmpty();
}

} // namespace

// One document serves both readers in turn, so a tree from the XML pass that survives a refused
// JSON text is noticed.
std::string ProbeParsers(const std::u16string& text)
{
    const CString input(text);
    CXmlDocument doc;
    const int xml = doc.Parse(input);
    // Parse reports success as 1 and refusal as 0, the reverse of ParseJson, where 0 is success.
    if (xml != 0 && xml != 1)
        return "Parse returned " + std::to_string(xml);
    if (xml == 0 && !IsEmpty(doc.m_root))
        return "a refused XML text left a tree";
    if (std::string broken = CheckTree(doc.m_root); !broken.empty())
        return "XML: " + broken;
    // Finding no page is fine; a page that is found must carry the attribute.
    if (CXmlElement* page = FindCurrentPageElement(doc, nullptr))
        if (page->GetAttribute(u"current_page").CompareNoCase(u"true") != 0)
            return "FindCurrentPageElement found a page that is not current";

    CString inner;
    const int tag = doc.ParseTag(input, inner);
    if (tag < -1 || tag > 2)
        return "ParseTag returned " + std::to_string(tag);
    CXmlElement attributes;
    // Run for its own sake: it has to get through the text, and its outcome is not compared.
    attributes.ParseAttributes(input);
    if (DecodeEntities(input).GetLength() > input.GetLength())
        return "DecodeEntities made the text longer";

    const int json = doc.ParseJson(input);
    if (json != 0 && json != -2 && json != -3)
        return "ParseJson returned " + std::to_string(json);
    if (json != 0 && !IsEmpty(doc.m_root))
        return "a refused JSON text left a tree";
    if (std::string broken = CheckTree(doc.m_root); !broken.empty())
        return "JSON: " + broken;
    return {};
}

std::u16string BytesAsLatin1(const std::string& bytes)
{
    std::u16string text;
    // The unsigned type matters: where char is signed, byte 0xE9 would widen to 0xFFE9.
    for (unsigned char b : bytes)
        text += char16_t(b);
    return text;
}

std::u16string BytesAsUtf16(const std::string& bytes)
{
    std::u16string text;
    // The low byte comes first, so 0x41 0x00 gives U+0041. An odd last byte is dropped, and i + 1
    // < size also holds off empty input without wrapping below zero.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += char16_t(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    return text;
}

} // namespace vmxtest
