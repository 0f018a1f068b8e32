#include "Helpers.h"
#include "ReviewHelpers.h"
#include "VellumoExtension.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(HelpersTest, GetTextInParentheses)
{
    struct Case {
        const char16_t *in, *out;
    } cases[] = {
        {u"Unicode (UTF-8)", u"UTF-8"},   {u"(None)", u"None"}, {u"open (no close", u"no close"},
        {u"close) only", u"close) only"}, {u"a (b) (c)", u"b"}, {u"", u""},
        {u"nested (a (b) c)", u"a (b"},   {u"()", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetTextInParentheses(c.in), CString(c.out)) << U8(c.in);
}

TEST(HelpersTest, IsURL)
{
    struct Case {
        const char16_t* in;
        BOOL url;
    } cases[] = {
        {u"http://example.com/a.png", TRUE},
        {u"HTTP://EXAMPLE.COM/A.PNG", TRUE},
        {u"see http://x", TRUE},
        {u"https://example.com/a.png", FALSE},
        {u"", FALSE},
        {u"/srv/images/a.png", FALSE},
        {u"http:/x", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsURL(c.in), c.url) << U8(c.in);
}

TEST(HelpersTest, PointsToPixels)
{
    struct Case {
        int points;
        const char16_t* pixels;
    } cases[] = {
        {-5, u"8"},
        {0, u"8"},
        {6, u"8"},
        {7, u"9.3"},
        {8, u"11"},
        {9, u"12"},
        {10, u"13"},
        {11, u"15"},
        {12, u"16"},
        {13, u"19"},
        {14, u"19"},
        {15, u"21"},
        {16, u"21"},
        {17, u"24"},
        {18, u"24"},
        {19, u"27"},
        {20, u"27"},
        {21, u"29"},
        {22, u"29"},
        {23, u"32"},
        {24, u"32"},
        {25, u"35"},
        {26, u"35"},
        {27, u"37"},
        {28, u"37"},
        {29, u"48"},
        {36, u"48"},
        {37, u"64"},
        {48, u"64"},
        {49, u"96"},
        {72, u"96"},
        // Beyond the table the size keeps growing by 4/3, rounded to whole pixels.
        {73, u"97"},
        {80, u"107"},
        {96, u"128"},
        {160, u"213"},
        {INT_MAX, u"2863311529"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointsToPixels(c.points), CString(c.pixels)) << c.points;
}

TEST(HelpersTest, ColourTexts)
{
    CVellumoExtension o;
    struct Case {
        COLORREF colour;
        const char16_t* rgb;
    } cases[] = {{0, u"#000000"}, {0xFFFFFF, u"#FFFFFF"}, {0xE9AF66, u"#66AFE9"}, {0xFF000000u | 0x0A0B0C, u"#0C0B0A"}};
    for (const Case& c : cases)
        EXPECT_EQ(o.RGB2String(c.colour), CString(c.rgb));

    struct Alpha {
        COLORREF colour;
        int alpha;
        const char16_t* rgba;
    } alphas[] = {
        {0xE9AF66, 153, u"rgba(102,175,233,0.60)"},
        {0x000000, 0, u"rgba(0,0,0,0.00)"},
        {0xFFFFFF, 255, u"rgba(255,255,255,1.00)"},
        {0x0000FF, 128, u"rgba(255,0,0,0.50)"},
    };
    for (const Alpha& a : alphas)
        EXPECT_EQ(RGBA2String(a.colour, a.alpha), CString(a.rgba)) << a.alpha;
}

TEST(HelpersTest, ExtractSubStringFileNameAndIntToString)
{
    struct Field {
        const char16_t* text;
        int index;
        const char16_t* field;
    } fields[] = {
        {u"png|images", 0, u"png"},
        {u"png|images", 1, u"images"},
        {u"png|images", 2, u""},
        {u"plain", 0, u"plain"},
        {u"a||c", 1, u""},
        {u"a||c", 2, u"c"},
        {u"", 0, u""},
        {u"x|y", -1, u""},
    };
    for (const Field& f : fields)
        EXPECT_EQ(ExtractSubString(f.text, f.index, u'|'), CString(f.field)) << U8(f.text) << " " << f.index;

    struct Name {
        const char16_t *path, *name;
    } names[] = {{u"C:\\images\\bg.png", u"bg.png"},
                 {u"/srv/img/bg.png", u"bg.png"},
                 {u"bg.png", u"bg.png"},
                 {u"folder/", u""},
                 {u"a\\b/c", u"c"}};
    for (const Name& n : names)
        EXPECT_EQ(GetFileName(n.path), CString(n.name)) << U8(n.path);

    EXPECT_EQ(IntToString(-5), CString(u"-5"));
    EXPECT_EQ(IntToString(0), CString(u"0"));
    EXPECT_EQ(IntToString(INT_MIN), CString(u"-2147483648"));
}

TEST(HelpersTest, HelpFileReplacesEveryPluginExtension)
{
    struct Case {
        const char16_t *module, *help;
    } cases[] = {
        {u"/opt/site/plugins/Zurozev.vmx", u"/opt/site/plugins/Zurozev.pdf"},
        {u"/opt/site/plugins/Zurozev.vmx64", u"/opt/site/plugins/Zurozev.pdf"},
        {u"/opt/site/plugins/Zurozev.uvmx", u"/opt/site/plugins/Zurozev.pdf"},
        {u"/opt/old.vmx/Zurozev.vmx", u"/opt/old.pdf/Zurozev.pdf"},
        {u"/opt/site/plugins/Zurozev.so", u"/opt/site/plugins/Zurozev.so"},
        {u"/opt/Zurozev.VMX", u"/opt/Zurozev.VMX"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpFileOf(c.module), CString(c.help)) << U8(c.module);
}

} // namespace
