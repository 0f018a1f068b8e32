// The element tree and its forgiving XML reader.
#include "XmlDocument.h"

#include <string_view>

// The explicit call matters: left to the member's own destructor, a deep tree would be destroyed
// by nested destructor calls.
CXmlElement::~CXmlElement()
{
    DeleteChildren();
}

CXmlElement* CXmlElement::AddChild(std::unique_ptr<CXmlElement> child)
{
    // The parent link is a plain pointer, while ownership sits in m_children. The returned pointer
    // stays valid when the list grows, because the list moves the owning pointers and not the
    // elements.
    child->m_pParent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

void CXmlElement::DeleteChildren()
{
    // Moving every grandchild up into one work list before an element dies keeps the
    // destructors from nesting.
    std::vector<std::unique_ptr<CXmlElement>> pending = std::move(m_children);
    m_children.clear();
    m_posChild = kNoPosition;
    while (!pending.empty()) {
        std::unique_ptr<CXmlElement> element = std::move(pending.back());
        pending.pop_back();
        for (std::unique_ptr<CXmlElement>& child : element->m_children)
            pending.push_back(std::move(child));
        // Only emptied pointers are left here, so when the element dies at the end of this pass
        // its own destructor finds no children to descend into.
        element->m_children.clear();
    }
}

// Works from one equals sign to the next: in a="1" b="2" the name is the trimmed text before the
// sign, the value lies between the next two quotes, and the search resumes after the closing one.
// A repeated name keeps its last value.
void CXmlElement::ParseAttributes(const CString& attributes)
{
    const std::u16string& a = attributes.str();
    size_t pos = 0;
    while (pos < a.size()) {
        const size_t equals = a.find(u'=', pos);
        if (equals == std::u16string::npos)
            return;
        CString name(a.substr(pos, equals - pos));
        name.Trim();
        const size_t open = a.find(u'"', equals);
        if (open == std::u16string::npos) {
            // With no quote left in the text, the name is kept with an empty value and the scan
            // ends.
            m_attributes[name] = CString();
            return;
        }
        const size_t close = a.find(u'"', open + 1);
        // The piece includes its quotes, which Trim then takes off; without a closing quote the
        // value runs to the end of the text.
        CString value(a.substr(open, close == std::u16string::npos ? std::u16string::npos : close - open + 1));
        value.Trim(u'"');
        m_attributes[name] = value;
        if (close == std::u16string::npos)
            return;
        pos = close + 1;
    }
}

CString CXmlElement::GetAttribute(const CString& name) const
{
    CString value;
    m_attributes.Lookup(name, value);
    return value;
}

CString CXmlElement::GetValue() const
{
    return DecodeEntities(m_strValue);
}

// Must leave m_pCurrent on the root, since Parse writes through it without a null test. m_strText
// is not touched.
void CXmlDocument::Reset()
{
    m_root.DeleteChildren();
    m_root.m_strName.Empty();
    m_root.m_strAttributes.Empty();
    m_root.m_strValue.Empty();
    // A document holds one tree at a time, so the root's attributes go with the rest.
    m_root.m_attributes.RemoveAll();
    m_root.m_pParent = nullptr;
    m_root.m_posChild = CXmlElement::kNoPosition;
    m_pCurrent = &m_root;
}

int CXmlDocument::ParseTag(const CString& tag, CString& inner)
{
    inner.Empty();
    if (tag.IsEmpty())
        return -1;
    std::u16string& out = inner.str();
    // Any character other than a bracket or a slash would do here: the first character of the tag
    // must not complete a pair.
    char16_t previous = u'0';
    int result = 0;
    for (char16_t ch : tag.view()) {
        if (previous == u'<' && (ch == u'!' || ch == u'?'))
            return -1;
        if (previous == u'<' && ch == u'/') {
            result = 1;
        } else if (previous == u'/' && ch == u'>') {
            // The slash was added one step earlier as an ordinary character, so for <br/> this
            // cuts "br/" back to "br".
            if (!out.empty())
                out.pop_back();
            result = 2;
        } else if (ch != u'<' && ch != u'>') {
            out += ch;
        }
        previous = ch;
    }
    return result;
}

// One pass over the characters with two buffers, one for the tag being read and one for the text
// between tags. m_pCurrent is the innermost open element: a start tag moves it down, an end tag
// moves it up.
int CXmlDocument::Parse(const CString& text)
{
    Reset();
    m_strText = text;
    CString tagBuffer, textBuffer;
    tagBuffer.str().reserve(4096);
    textBuffer.str().reserve(4096);
    bool inTag = false;
    int depth = 0;
    for (char16_t c : text.view()) {
        if (c == u'<') {
            tagBuffer += c;
            // Text is stored when the next tag opens, and it replaces the value already there:
            // after <a>x<b/>y</a> the value of a is "y".
            m_pCurrent->m_strValue = textBuffer;
            m_pCurrent->m_strValue.Trim();
            textBuffer.Empty();
            inTag = true;
        } else if (c == u'>') {
            tagBuffer += c;
            CString inner;
            const int kind = ParseTag(tagBuffer, inner);
            tagBuffer.Empty();
            inTag = false;
            // An empty element is opened here like a start tag and closed again further down in
            // the same pass.
            if (kind == 0 || kind == 2) {
                const int blank = inner.Find(u' ');
                CString name = blank < 0 ? inner : inner.Left(blank);
                CString attributes = blank < 0 ? CString() : inner.Mid(blank + 1);
                attributes.Trim();
                // The first named tag fills the root itself, which is already current and does not
                // count towards the depth.
                if (m_root.m_strName.IsEmpty()) {
                    m_root.m_strName = name;
                    m_root.m_strAttributes = attributes;
                    m_root.ParseAttributes(attributes);
                } else {
                    // The count covers open elements below the root, so the 1001st nested one
                    // empties the tree and ends the parse.
                    if (++depth > kMaxDepth) {
                        Reset();
                        return 0;
                    }
                    auto element = std::make_unique<CXmlElement>();
                    element->m_strName = name;
                    element->m_strAttributes = attributes;
                    element->ParseAttributes(attributes);
                    m_pCurrent = m_pCurrent->AddChild(std::move(element));
                }
            }
            // The end tag's name is not compared; it closes whichever element is current. The root
            // has no parent, so a surplus end tag changes neither the position nor the depth.
            if ((kind == 1 || kind == 2) && m_pCurrent->m_pParent) {
                m_pCurrent = m_pCurrent->m_pParent;
                --depth;
            }
        } else if (inTag) {
            tagBuffer += c;
        } else {
            textBuffer += c;
        }
    }
    return 1;
}

CXmlElement* CXmlDocument::GetFirstChild(CXmlElement* element)
{
    if (!element)
        return nullptr;
    if (element->m_children.empty()) {
        element->m_posChild = CXmlElement::kNoPosition;
        return nullptr;
    }
    // With children a and b, this call returns a and sets 1, the next returns b and sets 2, and
    // the one after finds 2 >= 2 and returns null. As the cursor is stored in the element, two
    // walks over the same element would disturb each other.
    element->m_posChild = 1;
    return element->m_children.front().get();
}

CXmlElement* CXmlDocument::GetNextChild(CXmlElement* element)
{
    if (!element)
        return nullptr;
    // kNoPosition is the largest size_t, so this test also ends a walk that was never started.
    if (element->m_posChild >= element->m_children.size()) {
        element->m_posChild = CXmlElement::kNoPosition;
        return nullptr;
    }
    return element->m_children[element->m_posChild++].get();
}

namespace {

// The word has to be in lower case, since only the text is lowered. `at` must not exceed the
// text's length, or the unsigned subtraction would wrap.
bool StartsWithNoCase(std::u16string_view text, size_t at, std::u16string_view word)
{
    if (text.size() - at < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (VmxToLowerAscii(text[at + i]) != word[i])
            return false;
    return true;
}

bool IsCSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// Reads "%lu" at `at` as the C library does (leading white space and a sign accepted, an
// overflow saturates); false when no digit follows.
bool ReadUnsignedDecimal(std::u16string_view text, size_t at, unsigned long& value)
{
    while (at < text.size() && IsCSpace(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        negative = text[at++] == u'-';
    if (at >= text.size() || text[at] < u'0' || text[at] > u'9')
        return false;
    unsigned long n = 0;
    bool overflow = false;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
        const unsigned long digit = text[at] - u'0';
        // Tested before multiplying, because the product itself could wrap. Later digits are still
        // consumed after an overflow.
        if (n > (~0UL - digit) / 10)
            overflow = true;
        else
            n = n * 10 + digit;
    }
    value = overflow ? ~0UL : negative ? 0UL - n : n;
    return true;
}

} // namespace

// A single pass that never looks again at what it has written: "&amp;lt;" gives "&lt;" and not
// "<".
CString DecodeEntities(const CString& text)
{
    static constexpr struct {
        std::u16string_view name;
        char16_t ch;
    } kEntities[] = {{u"&amp;", u'&'},  {u"&lt;", u'<'},    {u"&gt;", u'>'},
                     {u"&quot;", u'"'}, {u"&apos;", u'\''}, {u"&nbsp;", u' '}};
    const std::u16string_view s = text.view();
    std::u16string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != u'&') {
            out += s[i++];
            continue;
        }
        // Also guarantees that s[i + 1] exists for the test of "#" below.
        if (i + 1 == s.size())
            break;
        bool named = false;
        for (const auto& entity : kEntities) {
            if (StartsWithNoCase(s, i, entity.name)) {
                out += entity.ch;
                i += entity.name.size();
                named = true;
                break;
            }
        }
        if (named)
            continue;
        if (s[i + 1] == u'#') {
            if (i + 2 == s.size())
                break;
            unsigned long code = 0;
            if (ReadUnsignedDecimal(s, i + 2, code))
                out += char16_t(code & 0xFFFF);
            const size_t semicolon = s.find(u';', i + 2);
            if (semicolon == std::u16string_view::npos)
                break;
            i = semicolon + 1;
            continue;
        }
        // An ampersand that starts no known entity is copied as it stands, and the characters
        // after it follow as ordinary text.
        out += s[i++];
    }
    return CString(std::move(out));
}

// Each level of the recursion walks with its own parent's cursor, so the levels do not disturb one
// another. A match returns at once and leaves the cursors above it in mid-walk. The recursion goes
// as deep as the tree, which the limit in Parse bounds.
CXmlElement* FindCurrentPageElement(CXmlDocument& document, CXmlElement* element)
{
    CXmlElement* parent = element ? element : &document.m_root;
    for (CXmlElement* child = document.GetFirstChild(parent); child; child = document.GetNextChild(parent)) {
        if (child->GetAttribute(u"current_page").CompareNoCase(u"true") == 0)
            return child;
        if (CXmlElement* found = FindCurrentPageElement(document, child))
            return found;
    }
    return nullptr;
}
