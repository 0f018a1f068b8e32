// The forgiving XML reader: tree shapes, tags, attributes, entities, cursors and deep input.
#include "XmlDocument.h"
#include "TestSupport.h"
#include "TreeDump.h"

#include <gtest/gtest.h>

using vmxtest::Dump;
using vmxtest::Wide;

namespace {

// Feeds markup, much of it malformed, to CXmlDocument and checks the tree, the tag kinds and the
// decoded text that come out. Whole trees are compared through Dump, while single elements are
// checked where the parent link or the raw value matters. Further tests walk children, look up the
// current page and push nesting to its limit. The expectations record what the reader does with
// bad input, so a change that makes it stricter shows up here.
struct TreeCase {
    const char* what;
    const char* xml;
    // Expected Dump text; since attributes are sorted there, current_page stands before name
    // whatever the markup's order.
    const char* tree;
};

TEST(XmlDocument, BuildsTheTreesOfForgivingMarkup)
{
    // Tree positions follow from counting tags. In <r><a><b></x></y>t</r> the two end tags climb
    // from b to a to r, so t becomes the value of r. In <r><a></a/><b/></r> the tag </a/> adds an
    // empty a inside the open a and closes nothing, so b lands there too.
    const TreeCase cases[] = {
        {"site with one page", "<site><page name=\"a\" current_page=\"true\"/></site>",
         "site(page[current_page=true name=a])"},
        {"declaration and line break before the root", "<?xml version=\"1.0\"?>\r\n<root>x</root>", "root\"x\""},
        {"comment skipped, text after it is text", "<r><a/><!-- note -->tail</r>", "r\"tail\"(a)"},
        {"only the text after the last child stays", "<r>before<c>in</c>after</r>", "r\"after\"(c\"in\")"},
        {"text before the first tag goes to the root", "hello<r/>", "r\"hello\""},
        {"text after the last tag is dropped", "<r>x</r>tail", "r\"x\""},
        {"values are trimmed", "<r>\n  spaced out \t</r>", "r\"spaced out\""},
        {"later top-level elements join the root", "<a/><b/><c></c>", "a(b c)"},
        {"end tags are not matched by name", "<r><a><b></x></y>t</r>", "r\"t\"(a(b))"},
        {"unmatched end tags climb no higher than the root", "<r></x></y><b/>", "r(b)"},
        {"unclosed elements stay open", "<r><a><b>deep", "r(a(b))"},
        {"a stray > makes an element with an empty name", "<r>a>b</r>", "r(\"ab\")"},
        {"an end tag with a final slash counts as an empty-element tag", "<r><a></a/><b/></r>", "r(a(a b))"},
        {"name = value with blanks", "<a name = \"x\"/>", "a[name=x]"},
        {"single quotes are not recognised", "<a v='x' w=\"y\"/>", "a[v=y]"},
        {"single quotes alone", "<a v='x'/>", "a[v=]"},
        {"a repeated attribute keeps the last value", "<a k=\"1\" k=\"2\"/>", "a[k=2]"},
        {"a valueless word joins the next name", "<a flag k=\"1\"/>", "a[flag k=1]"},
        {"a missing closing quote runs to the end", "<a k=\"open/>", "a[k=open]"},
        {"attribute values stay raw", "<a k=\"&amp;\"/>", "a[k=&amp;]"},
        {"empty text", "", ""},
    };
    for (const TreeCase& c : cases) {
        CXmlDocument doc;
        // Malformed and even empty text still returns 1; the value 0 is expected below only for
        // nesting that is too deep.
        EXPECT_EQ(doc.Parse(Wide(c.xml)), 1) << c.what;
        EXPECT_EQ(Dump(doc.m_root), c.tree) << c.what;
    }
}

TEST(XmlDocument, TagNameEndsAtTheFirstBlankOnly)
{
    CXmlDocument doc;
    // The tab is no separator, so the name takes in the whole tag text and no attributes are split
    // off.
    doc.Parse(u"<r><a\tk=\"1\">v</a></r>");
    // An assertion rather than an expectation, because the next line indexes the first child.
    ASSERT_EQ(doc.m_root.m_children.size(), 1u);
    const CXmlElement& a = *doc.m_root.m_children[0];
    EXPECT_EQ(a.m_strName, u"a\tk=\"1\"");
    EXPECT_TRUE(a.m_strAttributes.IsEmpty());
    EXPECT_TRUE(a.m_attributes.IsEmpty());
}

TEST(XmlDocument, ClassifiesTags)
{
    const struct {
        const char16_t* tag;
        // 0 is a start tag, 1 an end tag, 2 a tag with a final slash, and -1 empty text, a
        // comment, a processing instruction or a declaration. The final slash outweighs a leading
        // one, so </a/> and </> are both 2.
        int kind;
        const char16_t* inner;
    } cases[] = {
        {u"", -1, u""},         {u"<a b=\"1\">", 0, u"a b=\"1\""},
        {u"</a>", 1, u"a"},     {u"<a/>", 2, u"a"},
        {u"</a/>", 2, u"a"},    {u"<!-- x -->", -1, u""},
        {u"<?pi x?>", -1, u""}, {u"<!DOCTYPE html>", -1, u""},
        {u"<>", 0, u""},        {u">", 0, u""},
        {u"</>", 2, u""},
    };
    CXmlDocument doc;
    for (const auto& c : cases) {
        // Filled beforehand to prove that ParseTag overwrites it, also when it returns -1.
        CString inner = u"junk";
        EXPECT_EQ(doc.ParseTag(c.tag, inner), c.kind) << vmxtest::Utf8(c.tag);
        EXPECT_EQ(inner, c.inner) << vmxtest::Utf8(c.tag);
    }
}

TEST(XmlDocument, DecodesCharacterEntities)
{
    // Numbers are cut to one 16-bit unit: 128512 is 0x1F600 and leaves 0xF600, and -1 leaves
    // 0xFFFF. A reference without its semicolon swallows the rest of the text, as in "&#65 tail",
    // but an unknown name or a lone & before other text stays as written when no number is
    // involved. Decoding runs once, so "&amp;lt;" stops at "&lt;".
    const struct {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"a &amp; b", u"a & b"},
        {u"&LT;&Gt;&quot;&apos;", u"<>\"'"},
        {u"&#65;", u"A"},
        {u"&#x41;", u""},
        {u"&#x41;rest", u"rest"},
        {u"R&D", u"R&D"},
        {u"&#65 tail", u"A"},
        {u"x&", u"x"},
        {u"x&#", u"x"},
        {u"&nbsp;", u" "},
        {u"&#128512;", u"\xF600"},
        {u"&#  66;", u"B"},
        {u"&#+67;", u"C"},
        {u"&#-1;", u"\xFFFF"},
        {u"&#99999999999999999999999;", u"\xFFFF"},
        {u"&#;x", u"x"},
        {u"&#65;&#66;", u"AB"},
        {u"&amp;lt;", u"&lt;"},
        {u"&unknown;", u"&unknown;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeEntities(c.in), c.out) << vmxtest::Utf8(c.in);
}

// Names are matched with their case, and a missing attribute reads as empty text. The stored value
// keeps its entities; GetValue decodes them on the way out.
TEST(XmlDocument, AttributesAndValuesAreLookedUpAsStored)
{
    CXmlDocument doc;
    doc.Parse(u"<r><e Name=\"v\">Tom &amp; Jerry</e></r>");
    const CXmlElement& e = *doc.m_root.m_children.at(0);
    EXPECT_EQ(e.GetAttribute(u"Name"), u"v");
    EXPECT_EQ(e.GetAttribute(u"name"), u"");
    EXPECT_EQ(e.GetAttribute(u"missing"), u"");
    EXPECT_EQ(e.m_strValue, u"Tom &amp; Jerry");
    EXPECT_EQ(e.GetValue(), u"Tom & Jerry");
    EXPECT_EQ(e.m_pParent, &doc.m_root);
}

TEST(XmlDocument, EveryParseStartsFromAnEmptyDocument)
{
    CXmlDocument doc;
    doc.Parse(u"<old a=\"1\"><x/></old>");
    doc.Parse(u"<new/>");
    EXPECT_EQ(Dump(doc.m_root), "new");
    EXPECT_EQ(doc.m_strText, u"<new/>");
    // The cursor used while building must be back at the root after a parse.
    EXPECT_EQ(doc.m_pCurrent, &doc.m_root);
}

TEST(XmlDocument, ChildCursorWalksOneElementAtATime)
{
    CXmlDocument doc;
    doc.Parse(u"<r><a/><b><c/></b></r>");
    CXmlElement* root = &doc.m_root;
    CXmlElement* a = doc.GetFirstChild(root);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_strName, u"a");
    EXPECT_EQ(doc.GetFirstChild(a), nullptr);
    EXPECT_EQ(doc.GetNextChild(a), nullptr); // after a first child that found nothing
    // The empty walk over a in between has not disturbed the walk over root, which goes on with b.
    CXmlElement* b = doc.GetNextChild(root);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(doc.GetFirstChild(b)->m_strName, u"c"); // a nested walk over another element
    EXPECT_EQ(doc.GetNextChild(b), nullptr);
    EXPECT_EQ(doc.GetNextChild(root), nullptr);
    // Asking again past the end stays at null and does not start over.
    EXPECT_EQ(doc.GetNextChild(root), nullptr);
    EXPECT_EQ(doc.GetFirstChild(nullptr), nullptr);
}

TEST(XmlDocument, FindsTheCurrentPage)
{
    const struct {
        const char* xml;
        const char* found; // name attribute of the page found, or "" for none
    } cases[] = {
        {"<site><page name=\"a\" current_page=\"true\"/></site>", "a"},
        {"<site><page name=\"a\" current_page=\"TRUE\"/></site>", "a"},
        {"<site><page name=\"a\" current_page=\"false\"/></site>", ""},
        {"<site current_page=\"true\"><page name=\"a\"/></site>", ""}, // the root is not tested
        {"<site><f name=\"f\"><page name=\"deep\" current_page=\"True\"/></f>"
         "<page name=\"later\" current_page=\"true\"/></site>",
         "deep"},
        {"<site><page name=\"a\" current_page=\" true\"/></site>", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        CXmlDocument doc;
        doc.Parse(Wide(c.xml));
        // A null start element searches the whole document, in document order and depth first, so
        // "deep" is found before "later".
        CXmlElement* page = FindCurrentPageElement(doc, nullptr);
        EXPECT_EQ(page ? vmxtest::Utf8(page->GetAttribute(u"name")) : "", c.found) << c.xml;
    }

    CXmlDocument doc;
    doc.Parse(u"<site><a><p current_page=\"true\" name=\"in-a\"/></a><b/></site>");
    CXmlElement* b = doc.m_root.m_children[1].get();
    // With a start element only its own subtree counts: the page under a is not found from b.
    EXPECT_EQ(FindCurrentPageElement(doc, b), nullptr);
    CXmlElement* a = doc.m_root.m_children[0].get();
    EXPECT_EQ(FindCurrentPageElement(doc, a)->GetAttribute(u"name"), u"in-a");
}

TEST(XmlDocument, NestingAMillionLevelsDeepIsRefused)
{
    std::u16string deep;
    for (int i = 0; i < 1000000; ++i)
        deep += u"<a>";
    CXmlDocument doc;
    EXPECT_EQ(doc.Parse(CString(deep)), 0);
    // A refused parse leaves an empty root, not the part read so far.
    EXPECT_EQ(Dump(doc.m_root), "");

    // Right at the limit the tree is built.
    std::u16string limit = u"<root>";
    // The root does not count towards the limit, so kMaxDepth elements fit below it and the one
    // added further down is refused.
    for (int i = 0; i < CXmlDocument::kMaxDepth; ++i)
        limit += u"<a>";
    EXPECT_EQ(doc.Parse(CString(limit)), 1);
    const CXmlElement* e = &doc.m_root;
    int depth = 0;
    while (!e->m_children.empty()) {
        e = e->m_children[0].get();
        ++depth;
    }
    EXPECT_EQ(depth, CXmlDocument::kMaxDepth);
    EXPECT_EQ(doc.Parse(CString(limit + u"<a>")), 0);

    // Siblings cost no depth however many there are.
    std::u16string wide = u"<root>";
    // Each end tag climbs back to the root before the next element opens, so the depth never
    // exceeds one.
    for (int i = 0; i < 100000; ++i)
        wide += u"<a></a>";
    EXPECT_EQ(doc.Parse(CString(wide)), 1);
    EXPECT_EQ(doc.m_root.m_children.size(), 100000u);
}

TEST(XmlDocument, DestroysDeepTreesWithoutRecursion)
{
    auto root = std::make_unique<CXmlElement>();
    CXmlElement* e = root.get();
    // AddChild returns the added child, so every element hangs below the one before it. The chain
    // is built by hand because Parse refuses this depth.
    for (int i = 0; i < 1000000; ++i)
        e = e->AddChild(std::make_unique<CXmlElement>());
    root.reset(); // would overflow the stack if each element deleted its children recursively
    SUCCEED();
}

} // namespace
