// The tolerant JSON reader: results, trees, tolerated and refused text, files and deep input.
#include "JsonToken.h"
#include "TestSupport.h"
#include "TreeDump.h"
#include "XmlDocument.h"
#include "core/CodePage.h"

#include <gtest/gtest.h>

using vmxtest::Dump;

namespace {

// One text with its expected result and tree. The result is 0 when the text is accepted, -2 when
// it is refused and -3 when an object is still open at the end. In a dump, a value follows its
// name in quotes and children stand in parentheses.
struct JsonCase {
    const char* what;
    const char16_t* json;
    int result;
    const char* tree; // of the root; "" for an empty document
};

TEST(JsonReader, ParsesAndRefusesAsTheRulesSay)
{
    // Arrays get no element of their own under a key: each item becomes a child named after the
    // key, so {"a": [1, 2]} gives two children a. An empty array therefore leaves nothing, while
    // an empty object still leaves its element. Items without a key are named unknown.
    const JsonCase cases[] = {
        {"empty text", u"", 0, "JSON"},
        {"array at top", u"[1, \"a\", true]", 0, "JSON(unknown\"1\" unknown\"a\" unknown\"true\")"},
        {"array member", u"{\"a\": [1, 2]}", 0, "JSON(a\"1\" a\"2\")"},
        {"nested object", u"{\"a\": {\"b\": 1}}", 0, "JSON(a(b\"1\"))"},
        {"icon map", u"{\"icons\": {\"e900\": {\"name\": \"home\", \"tags\": [\"star\", \"heart\"]}}}", 0,
         "JSON(icons(e900(name\"home\" tags\"star\" tags\"heart\")))"},
        {"trailing comma", u"{\"a\": 1,}", 0, "JSON(a\"1\")"},
        {"object left open", u"{\"a\": 1", -3, ""},
        {"wrong closing bracket", u"{\"a\": 1]}", -2, ""},
        {"closing bracket alone", u"}", -2, ""},
        {"closing bracket after a value", u"1]", -2, ""},
        {"comment lines", u"// map\n{\"a\": 1 // one\r\n}", 0, "JSON(a\"1\")"},
        {"unknown escape", u"{\"a\": \"x\\q\"}", -2, ""},
        {"quote after two hex digits", u"{\"a\": \"\\u12\"}", -2, ""},
        {"non-hex digit", u"{\"a\": \"\\u00zz\"}", -2, ""},
        {"text ends two digits after u", u"\"\\u12", 0, "JSON"},
        {"backslash at the very end", u"\"ab\\", 0, "JSON"},
        {"unterminated string at top level", u"\"abc", 0, "JSON"},
        {"unterminated string in an object", u"{\"a\": \"abc", -3, ""},
        {"escapes stay raw", u"{\"a\": \"\\u0041\\n\\\"\"}", 0, "JSON(a\"\\u0041\\n\\\"\")"},
        {"byte-order mark read as three characters", u"\u00EF\u00BB\u00BF{}", -2, ""},
        {"control character outside a string", u"{\"a\": 1\u0001}", -2, ""},
        {"character above 126 in a bare word", u"[caf\u00E9]", -2, ""},
        {"only the first top-level value counts", u"1 2", 0, "JSON\"1\""},
        {"a key at top level names the root", u"\"d\": 1", 0, "d"},
        {"key with blanks names its member", u"{\" x \": 1}", 0, "JSON( x \"1\")"},
        {"key with blanks names array items trimmed", u"{\" x \": [1]}", 0, "JSON(x\"1\")"},
        {"bare key swallows its colon", u"{a: 1}", 0, "JSON(\"1\")"},
        {"bare key before a blank and colon", u"{a : 1}", 0, "JSON(\"1\")"},
        {"bare words as values", u"{\"a\": yes please}", 0, "JSON(a\"yes\")"},
        {"a colon belongs to a bare word", u"[a:b]", 0, "JSON(unknown\"a:b\")"},
        {"array of objects", u"{\"a\": [{\"b\": 1}, {\"c\": 2}]}", 0, "JSON(a(b\"1\") a(c\"2\"))"},
        {"empty containers", u"{\"a\": {}, \"b\": []}", 0, "JSON(a)"},
    };
    for (const JsonCase& c : cases) {
        // A fresh document per case, so a refused text is not judged by a tree left from the case
        // before.
        CXmlDocument doc;
        EXPECT_EQ(doc.ParseJson(c.json), c.result) << c.what;
        EXPECT_EQ(Dump(doc.m_root), c.tree) << c.what;
    }

    // The text ends at its first zero, as a C string would.
    CXmlDocument doc;
    // The length is given because the constructor would otherwise stop at the zero: 8 characters
    // of JSON, the zero and 8 of garbage make 17.
    const std::u16string withZero(u"{\"a\": 1}\0garbage]", 17);
    EXPECT_EQ(doc.ParseJson(CString(withZero)), 0);
    EXPECT_EQ(Dump(doc.m_root), "JSON(a\"1\")");
}

TEST(JsonReader, OddTokenListsConvertWithoutFailing)
{
    // Keys that are not strings and members without values: the tokenizer accepts them, the
    // conversion stops at the last token.
    const char16_t* texts[] = {
        u"{{\"a\": 1}: 2}",
        u"{[1]: 2}",
        u"{\"a\"}",
        u"{\"a\":}",
        u"{\"a\" 1}",
        u"[1: 2, 3]",
        u"{\"a\": 1: 2}",
        u"[{]}",
        u"{,,,}",
        u"[\"k\": [1, 2]]",
        u"{\"a\": [1, {\"b\"}]}",
    };
    for (const char16_t* text : texts) {
        CXmlDocument doc;
        const int result = doc.ParseJson(text);
        // Which result comes back is left open; the test asks for one of the known results and an
        // empty tree after a failure.
        EXPECT_TRUE(result == 0 || result == -2 || result == -3) << vmxtest::Utf8(text);
        if (result != 0) {
            EXPECT_EQ(Dump(doc.m_root), "") << vmxtest::Utf8(text);
        }
    }
}

TEST(JsonReader, BuildsFromTokensOfTheCallersChoice)
{
    // Token ranges are offsets into this text with the end excluded. A string's range leaves out
    // its quotes: x is 2 to 3, the number is 6 to 7 and the whole array is 0 to 8.
    const CString text = u"[\"x\", 7]";
    std::vector<CJsonToken> tokens(3);
    tokens[0].m_nType = CJsonToken::kArray;
    tokens[0].m_nStart = 0;
    tokens[0].m_nEnd = 8;
    tokens[0].m_nSize = 5; // claims more items than the list holds
    tokens[1].m_nType = CJsonToken::kString;
    tokens[1].m_nStart = 2;
    tokens[1].m_nEnd = 3;
    tokens[1].m_nParent = 0;
    tokens[2].m_nType = CJsonToken::kPrimitive;
    tokens[2].m_nStart = 6;
    tokens[2].m_nEnd = 7;
    tokens[2].m_nParent = 0;
    CXmlDocument doc;
    CXmlElement root;
    // The return value is the number of tokens used. It is 3 although the array claims 5 items, so
    // the count passed in limits the walk.
    EXPECT_EQ(doc.BuildFromJsonTokens(text, tokens, 0, 3, &root), 3);
    // Nothing precedes the parenthesis because this root was made by hand and has no name, unlike
    // the root that ParseJson names JSON.
    EXPECT_EQ(Dump(root), "(unknown\"x\" unknown\"7\")");
    EXPECT_EQ(doc.BuildFromJsonTokens(text, tokens, 0, 0, &root), 0);
    // Without an element to fill, the token is still counted as used.
    EXPECT_EQ(doc.BuildFromJsonTokens(text, tokens, 2, 1, nullptr), 1);
}

TEST(JsonReader, LoadsFilesInTheAnsiCodePage)
{
    vmxtest::ScratchFolder folder;
    CXmlDocument doc;
    // A missing file gives the same -2 as a refused text, so callers cannot tell the two apart by
    // the result.
    EXPECT_EQ(doc.LoadJsonFile(vmxtest::Wide((folder.path() / "missing.json").string())), -2);
    EXPECT_EQ(Dump(doc.m_root), "");

    // Code page 1252: 0xE9 is "é"; a zero byte ends the text.
    const char bytes[] = "{\"name\": \"caf\xE9\"}\0]]]";
    // sizeof counts the closing zero of the literal, hence the - 1. The explicit length carries
    // the zero in the middle and the brackets after it into the file.
    const auto map = folder.Write("map.json", std::string(bytes, sizeof bytes - 1));
    VmxSetAnsiCodePage(1252);
    EXPECT_EQ(doc.LoadJsonFile(vmxtest::Wide(map.string())), 0);
    EXPECT_EQ(doc.m_root.m_children.at(0)->m_strValue, u"caf\u00E9");

    // In code page 1252 the mark decodes to three ordinary characters, which the reader refuses.
    // The document still held the tree of map.json, so the empty dump also shows that a failed
    // load clears it.
    const auto bom = folder.Write("bom.json", "\xEF\xBB\xBF{\"icons\": {}}");
    EXPECT_EQ(doc.LoadJsonFile(vmxtest::Wide(bom.string())), -2);
    EXPECT_EQ(Dump(doc.m_root), "");

    EXPECT_EQ(doc.LoadJsonFile(vmxtest::Wide(folder.path().string())), -2); // a folder
}

// Joins copies of a piece; reserving first avoids repeated growth for the million-level texts.
std::u16string Repeat(std::u16string_view piece, int times)
{
    std::u16string out;
    out.reserve(piece.size() * size_t(times));
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

TEST(JsonReader, NestingAMillionLevelsDeepIsRefused)
{
    CXmlDocument doc;
    const int million = 1000000;
    // The refusal has to arrive as a result; running out of call stack would end the whole test
    // program.
    EXPECT_EQ(doc.ParseJson(CString(Repeat(u"[", million) + Repeat(u"]", million))), -2);
    EXPECT_EQ(Dump(doc.m_root), "");
    EXPECT_EQ(doc.ParseJson(CString(Repeat(u"{\"a\":", million) + Repeat(u"}", million))), -2);
    // Nothing is closed here, yet the result is -2 and not -3: the depth limit decides before the
    // missing brackets do.
    EXPECT_EQ(doc.ParseJson(CString(Repeat(u"[", million))), -2);

    // Within the limit the whole depth is built.
    const int depth = CXmlDocument::kMaxDepth;
    // The limit itself is still accepted and one level more is refused.
    EXPECT_EQ(doc.ParseJson(CString(Repeat(u"[", depth) + Repeat(u"]", depth))), 0);
    EXPECT_EQ(doc.ParseJson(CString(Repeat(u"[", depth + 1) + Repeat(u"]", depth + 1))), -2);
    // The innermost value takes up a level too, so one array fewer is used. With a limit of 3 the
    // text would be [[7]], and the walk below would take two steps.
    EXPECT_EQ(doc.ParseJson(CString(Repeat(u"[", depth - 1) + u"7" + Repeat(u"]", depth - 1))), 0);
    const CXmlElement* e = &doc.m_root;
    int levels = 0;
    while (!e->m_children.empty()) {
        e = e->m_children[0].get();
        ++levels;
    }
    EXPECT_EQ(levels, depth - 1); // the top array's items are the root's children
    EXPECT_EQ(e->m_strValue, u"7");

    // Many siblings are no nesting.
    EXPECT_EQ(doc.ParseJson(CString(u"[" + Repeat(u"1,", 200000) + u"1]")), 0);
    // 200000 repeated items and the last one without a comma.
    EXPECT_EQ(doc.m_root.m_children.size(), 200001u);
}

} // namespace
