// The tolerant JSON reader: a one-pass tokenizer with parent links, then a conversion of the
// tokens into the element tree under a root named "JSON". Bare words, trailing commas and "//"
// comments pass; escapes are checked but kept raw.
#include "JsonToken.h"
#include "XmlDocument.h"
#include "core/CodePage.h"
#include "core/HexDigit.h"

#include <cstdio>
#include <memory>

namespace {

using Tokens = std::vector<CJsonToken>;

// Parses JSON text into the CXmlElement tree in two passes. Tokenizer walks the characters once
// and records tokens in text order, each with its range, parent index and child count; Build then
// walks that list recursively and turns keys into element names and scalars into values. Because
// the tree is built after the whole text has passed, a syntax error yields no partial tree.
// LoadJsonFile reads and converts a file, then hands over to ParseJson, which runs both passes.
// Tokens hold offsets, so they are useful just with the text they were cut from.
bool EndsPrimitive(char16_t c)
{
    return c == 0 || c == u'\t' || c == u'\n' || c == u'\r' || c == u' ' || c == u',' || c == u']' || c == u'}';
}

CString TokenText(const CString& text, const CJsonToken& token)
{
    return text.Mid(token.m_nStart, token.m_nEnd - token.m_nStart);
}

class Tokenizer {
public:
    explicit Tokenizer(std::u16string_view text) : m_text(text) {}

    // 0, -2 or -3 as ParseJson reports them.
    int Run()
    {
        bool comment = false;
        // String and Primitive move j to the last character they used, and the loop's increment
        // then steps past it.
        for (size_t j = 0; j < m_text.size(); ++j) {
            const char16_t c = m_text[j];
            if (comment) {
                if (c == u'\r' || c == u'\n')
                    comment = false;
                continue;
            }
            switch (c) {
            case u'{':
            case u'[':
                if (!Open(c == u'{' ? CJsonToken::kObject : CJsonToken::kArray, int(j)))
                    return -2;
                break;
            case u'}':
            case u']':
                if (!Close(c == u'}' ? CJsonToken::kObject : CJsonToken::kArray, int(j)))
                    return -2;
                break;
            case u'"': {
                const int result = String(j);
                if (result < 0)
                    return result;
                // No token is made for such a string. Inside an object or array the container is
                // still open, so the check after the loop reports -3.
                if (result == 0)
                    j = m_text.size(); // unterminated: the walk ends here
                break;
            }
            case u'\t':
            case u'\n':
            case u'\r':
            case u' ': break;
            // Makes the key the attach point, so the value becomes its child. For {"a":1} the
            // number's parent is the string "a", whose size of 1 later marks it as a key.
            case u':': m_super = int(m_tokens.size()) - 1; break;
            case u',':
                // After a value the attach point is still the key; this climbs back to the object.
                // In an array it already is the container and stays.
                if (m_super != -1 && m_tokens[m_super].m_nType != CJsonToken::kObject &&
                    m_tokens[m_super].m_nType != CJsonToken::kArray)
                    m_super = m_tokens[m_super].m_nParent;
                break;
            // One slash is enough to start a comment, which runs to the end of the line.
            case u'/': comment = true; break;
            default:
                if (!Primitive(j))
                    return -2;
                break;
            }
        }
        for (const CJsonToken& token : m_tokens)
            if (token.IsOpen())
                return -3;
        return 0;
    }

    const Tokens& tokens() const { return m_tokens; }

private:
    // Appends a token attached to the current attach point; false when it nests too deep.
    bool Add(int type, int start, int end)
    {
        CJsonToken token;
        token.m_nType = type;
        token.m_nStart = start;
        token.m_nEnd = end;
        token.m_nParent = m_super;
        // Keys count as levels too: in {"a":{"b":1}} the outer object is at 1, "a" at 2, the inner
        // object at 3, "b" at 4 and the number at 5.
        const int depth = m_super == -1 ? 1 : m_depth[m_super] + 1;
        if (depth > CXmlDocument::kMaxDepth)
            return false;
        if (m_super != -1)
            ++m_tokens[m_super].m_nSize;
        m_tokens.push_back(token);
        m_depth.push_back(depth);
        return true;
    }

    bool Open(int type, int j)
    {
        // An end of -1 marks the container as open until Close fills it in.
        if (!Add(type, j, -1))
            return false;
        m_super = int(m_tokens.size()) - 1;
        return true;
    }

    bool Close(int type, int j)
    {
        if (m_tokens.empty())
            return false;
        // Climbs the parent links from the newest token to the innermost container still open,
        // which must be of the closing bracket's type: "[1}" fails here.
        int k = int(m_tokens.size()) - 1;
        for (;;) {
            CJsonToken& token = m_tokens[k];
            if (token.IsOpen()) {
                if (token.m_nType != type)
                    return false;
                token.m_nEnd = j + 1;
                // Goes back to what the container was attached to, which is its key when it is a
                // member's value; the next comma then climbs to the object.
                m_super = token.m_nParent;
                return true;
            }
            if (token.m_nParent == -1)
                return token.m_nType == type && m_super != -1;
            k = token.m_nParent;
        }
    }

    // 1 for a string token made (j moves to its closing quote), 0 when the text ends first,
    // -2 for a bad escape or too deep a nesting.
    int String(size_t& j)
    {
        for (size_t i = j + 1; i < m_text.size(); ++i) {
            const char16_t c = m_text[i];
            if (c == u'"') {
                if (!Add(CJsonToken::kString, int(j + 1), int(i)))
                    return -2;
                j = i;
                return 1;
            }
            // A backslash takes the next character with it, so an escaped quote does not end the
            // string. The token of "a\"b" covers a\"b, backslash included.
            if (c != u'\\' || i + 1 >= m_text.size())
                continue;
            switch (m_text[++i]) {
            case u'"':
            case u'/':
            case u'\\':
            case u'b':
            case u'f':
            case u'n':
            case u'r':
            case u't': break;
            case u'u':
                // Four hex digits are required, but a text that ends among them counts as
                // unterminated, not as a bad escape.
                for (int n = 0; n < 4 && i + 1 < m_text.size(); ++n)
                    if (VmxHexDigit(m_text[++i]) < 0)
                        return -2;
                break;
            default: return -2;
            }
        }
        return 0;
    }

    // Reads a bare run of characters; j moves to its last character.
    bool Primitive(size_t& j)
    {
        size_t end = j;
        while (end < m_text.size() && !EndsPrimitive(m_text[end])) {
            if (m_text[end] < 32 || m_text[end] > 126)
                return false;
            ++end;
        }
        if (!Add(CJsonToken::kPrimitive, int(j), int(end)))
            return false;
        // Leaves the terminator for Run, which must still act on a comma or bracket. The run holds
        // at least one character, since Run handles the terminators itself, so end - 1 is not
        // below j.
        j = end - 1;
        return true;
    }

    std::u16string_view m_text;
    Tokens m_tokens;
    std::vector<int> m_depth; // nesting level of each token, 1 at the top
    int m_super = -1;         // token new tokens attach to
};

// Bounded by the tokenizer's nesting limit; the guard also holds for token lists that link in
// ways the tokenizer never produces.
int Build(const CString& text, const Tokens& tokens, int i, int n, CXmlElement* parent, int depth)
{
    // Here i is the token to build, n the number of tokens left from it on, and the result the
    // number used up. Callers add that result to find the next sibling, so each branch must count
    // its whole subtree.
    if (n <= 0 || i < 0 || i >= int(tokens.size()))
        return 0;
    if (depth > 2 * CXmlDocument::kMaxDepth + 2)
        return n;
    const CJsonToken& token = tokens[size_t(i)];
    switch (token.m_nType) {
    case CJsonToken::kPrimitive:
        if (token.m_nSize == 0 && parent)
            parent->m_strValue = TokenText(text, token);
        return 1;
    case CJsonToken::kString:
        if (parent) {
            // A string with a child is a key and names the element; one without is a plain value.
            if (token.m_nSize > 0)
                parent->m_strName = TokenText(text, token);
            else
                parent->m_strValue = TokenText(text, token);
        }
        return 1;
    case CJsonToken::kObject: {
        int consumed = 0;
        for (int member = 0; member < token.m_nSize; ++member) {
            const int key = i + 1 + consumed;
            if (key >= i + n)
                break;
            const int value = key + 1;
            // An array makes no element of its own: {"a":[1,2]} gives two children named "a" with
            // the values 1 and 2, and an empty array leaves nothing. The key is therefore built
            // without a parent, just to be counted.
            const bool valueIsArray = value < i + n && tokens[size_t(value)].m_nType == CJsonToken::kArray;
            if (valueIsArray) {
                consumed += Build(text, tokens, key, n - 1 - consumed, nullptr, depth + 1);
                consumed += Build(text, tokens, i + 1 + consumed, n - 1 - consumed, parent, depth + 1);
            } else {
                // Members of a parentless object (an object used as a key) are built and dropped.
                auto owned = std::make_unique<CXmlElement>();
                // Once AddChild has taken it, the parent owns the element; otherwise `owned` keeps
                // it alive to the end of this block.
                CXmlElement* element = parent ? parent->AddChild(std::move(owned)) : owned.get();
                consumed += Build(text, tokens, key, n - 1 - consumed, element, depth + 1);
                consumed += Build(text, tokens, i + 1 + consumed, n - 1 - consumed, element, depth + 1);
            }
        }
        return consumed + 1;
    }
    case CJsonToken::kArray: {
        CString itemName = u"unknown";
        // Items are named after the key that holds the array. An array at the top or directly
        // inside another has no key, so its items are called "unknown".
        if (token.m_nParent >= 0 && tokens[size_t(token.m_nParent)].m_nType == CJsonToken::kString)
            itemName = TokenText(text, tokens[size_t(token.m_nParent)]);
        itemName.Trim();
        int consumed = 0;
        for (int item = 0; item < token.m_nSize; ++item) {
            if (1 + consumed >= n)
                break;
            auto owned = std::make_unique<CXmlElement>();
            owned->m_strName = itemName;
            CXmlElement* element = parent ? parent->AddChild(std::move(owned)) : owned.get();
            consumed += Build(text, tokens, i + 1 + consumed, n - 1 - consumed, element, depth + 1);
        }
        return consumed + 1;
    }
    default: return 0;
    }
}

} // namespace

int CXmlDocument::BuildFromJsonTokens(const CString& text, const std::vector<CJsonToken>& tokens, int index, int count,
                                      CXmlElement* parent)
{
    // The range from index on must lie within the list, because Build checks some positions
    // against count alone.
    return Build(text, tokens, index, count, parent, 0);
}

int CXmlDocument::ParseJson(const CString& text)
{
    Reset();
    // The text counts up to its first zero, as a C string would.
    std::u16string_view view = text.view();
    view = view.substr(0, view.find(u'\0'));
    Tokenizer tokenizer(view);
    const int result = tokenizer.Run();
    if (result != 0)
        return result;
    m_root.m_strName = u"JSON";
    const CString source(view);
    // Starts at token 0 and builds that one value; further values at the top level are tokenized
    // but not built. An empty text has no tokens and succeeds with a childless root.
    BuildFromJsonTokens(source, tokenizer.tokens(), 0, int(tokenizer.tokens().size()), &m_root);
    return 0;
}

int CXmlDocument::LoadJsonFile(const CString& path)
{
    // Done before opening, so that a file that cannot be read does not leave the previous content
    // behind.
    Reset();
    std::FILE* file = std::fopen(path.ToUtf8().c_str(), "rb");
    if (!file)
        return -2;
    std::string bytes;
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    // Asked before fclose, after which the stream may no longer be used. A read error gives the
    // same -2 as a missing file or bad syntax.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return -2;
    // Cuts at the first zero byte before the conversion from the system's ANSI code page.
    bytes.resize(bytes.find('\0') == std::string::npos ? bytes.size() : bytes.find('\0'));
    return ParseJson(CString(VmxCodePageToWide(CP_ACP, bytes)));
}
