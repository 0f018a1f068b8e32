// Setting texts and numbers as PHP literals: what PHP reads back must be the setting itself.
#include "PhpLiteral.h"

#include "core/CodePage.h"

#include <gtest/gtest.h>

namespace {

// A text and what should stand between the quotes of a single-quoted and a double-quoted literal;
// the quotes themselves are not part of it.
struct LiteralCase {
    const char16_t* text;
    const char16_t* single;
    const char16_t* dbl;
};

TEST(PhpLiteral, QuotesAndBackslashesAreEscapedForTheirLiteral)
{
    // Each form escapes the backslash and its own quote. The dollar sign is escaped in the double
    // form alone, as PHP expands variables there. A backslash followed by an apostrophe becomes
    // four characters in the single form and three in the double.
    const LiteralCase cases[] = {
        {u"", u"", u""},
        {u"plain text", u"plain text", u"plain text"},
        {u"it's", u"it\\'s", u"it's"},
        {u"say \"hi\"", u"say \"hi\"", u"say \\\"hi\\\""},
        {u"C:\\new\\", u"C:\\\\new\\\\", u"C:\\\\new\\\\"},
        {u"\\'", u"\\\\\\'", u"\\\\'"},
        {u"$name {$x}", u"$name {$x}", u"\\$name {\\$x}"},
        {u"&raquo; <b>", u"&raquo; <b>", u"&raquo; <b>"},
        {u"?> <?php", u"?> <?php", u"?> <?php"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PhpSingleQuoted(c.text), CString(c.single)) << CString(c.text).ToUtf8();
        EXPECT_EQ(PhpDoubleQuoted(c.text), CString(c.dbl)) << CString(c.text).ToUtf8();
    }
}

// In Shift_JIS the second byte of U+8868 is 0x5C, a backslash: pasted raw before the closing
// quote it would escape that quote.
TEST(PhpLiteral, DoubleByteCodePagesGetByteEscapes)
{
    // PHP reads \x escapes in double quotes but not in single ones, so the whole literal changes
    // its quotes. In the mixed text below, the apostrophe then stays bare and the dollar sign
    // needs its backslash.
    EXPECT_EQ(PhpStringLiteral(u"\u8868", 932), CString(u"\"\\x95\\x5C\""));
    EXPECT_EQ(PhpStringLiteral(u"a\u8868'$", 932), CString(u"\"a\\x95\\x5C'\\$\""));
    EXPECT_EQ(PhpDoubleQuoted(u"\u8868\"", 932), CString(u"\\x95\\x5C\\\""));
    // ASCII alone, and code pages whose multi-byte characters keep above 0x7F, stay as they are.
    EXPECT_EQ(PhpStringLiteral(u"it's", 932), CString(u"'it\\'s'"));
    EXPECT_EQ(PhpStringLiteral(u"\u00fc'", CP_UTF8), CString(u"'\u00fc\\''"));
    EXPECT_EQ(PhpStringLiteral(u"\uc548", 51949), CString(u"'\uc548'"));
}

TEST(PhpLiteral, AnsiCodePageDecidesForAnEmptyCharset)
{
    // The code page is shared by the whole process, so it is put back at the end for the tests
    // that follow.
    UINT saved = GetACP();
    VmxSetAnsiCodePage(932);
    EXPECT_EQ(PhpStringLiteral(u"\u8868", CP_THREAD_ACP), CString(u"\"\\x95\\x5C\""));
    VmxSetAnsiCodePage(1252);
    // In 1252 the character is a single byte above 0x7F, so it stays raw in single quotes.
    EXPECT_EQ(PhpStringLiteral(u"\u00fc", CP_THREAD_ACP), CString(u"'\u00fc'"));
    VmxSetAnsiCodePage(saved);
}

// Markup written outside PHP: "<?" never reaches PHP's reader whole, and PHP still prints it.
TEST(PhpLiteral, MarkupNeverOpensPhp)
{
    const struct {
        const char16_t* text;
        const char16_t* markup;
    } cases[] = {
        {u"", u""},
        {u"Shop &raquo; <b>Reviews</b>", u"Shop &raquo; <b>Reviews</b>"},
        {u"<?php echo 1; ?>", u"<<?php ?>?php echo 1; ?>"},
        {u"a<?=b", u"a<<?php ?>?=b"},
        {u"?> <? <<??", u"?> <<?php ?>? <<<?php ?>??"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MarkupOutsidePhp(c.text), CString(c.markup)) << CString(c.text).ToUtf8();
        EXPECT_EQ(MarkupOutsidePhp(c.text, CP_UTF8), CString(c.markup)) << CString(c.text).ToUtf8();
    }
    // In ISO-2022-JP U+6F06 U+5B97 are the bytes 3C 3F 3D 21: "<?=" inside two characters. PHP
    // prints that run from its bytes; a run whose bytes hold no "<?" stays as it is, and so does
    // every run in Shift_JIS, whose bytes never read "<?".
    EXPECT_EQ(MarkupOutsidePhp(u"\u6f06\u5b97 <?x \u65e5", 50220),
              CString(u"<?php echo \"\\x1B\\x24\\x42\\x3C\\x3F\\x3D\\x21\\x1B\\x28\\x42\"; ?> <<?php ?>?x \u65e5"));
    EXPECT_EQ(MarkupOutsidePhp(u"\u6f06\u5b97\r\nx", 50220),
              CString(u"<?php echo \"\\x1B\\x24\\x42\\x3C\\x3F\\x3D\\x21\\x1B\\x28\\x42\r\n\"; ?>x"));
    EXPECT_EQ(MarkupOutsidePhp(u"\u6f06\u5b97", 932), CString(u"\u6f06\u5b97"));
}

TEST(PhpLiteral, NumbersFromText)
{
    // The whole text must be a number, apart from blanks around it; otherwise the fallback 7 is
    // used. A plus sign is dropped, and ten nines exceed a 32-bit int and fall back too.
    const struct {
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        {u"25", u"25"},
        {u" 587 ", u"587"},
        {u"", u"7"},
        {u"abc", u"7"},
        {u"25a", u"7"},
        {u"2 5", u"7"},
        {u"-1", u"-1"},
        {u"+465", u"465"},
        {u"-", u"7"},
        {u"0", u"0"},
        {u"999999999", u"999999999"},
        {u"9999999999", u"7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhpIntFromText(c.text, 7), CString(c.expected)) << CString(c.text).ToUtf8();
    EXPECT_EQ(PhpInt(-5), CString(u"-5"));
    EXPECT_EQ(PhpInt(0), CString(u"0"));
}

TEST(PhpLiteral, MySqlIdentifiersDoubleTheirBackticks)
{
    // Backticks inside the name are doubled and one is added at either end, so a name that starts
    // with a backtick opens with three. Apostrophes and backslashes stay as they are.
    const struct {
        const char16_t* name;
        const char16_t* expected;
    } cases[] = {
        {u"reviews", u"`reviews`"}, {u"", u"``"},
        {u"a`b", u"`a``b`"},        {u"`; DROP TABLE x; `", u"```; DROP TABLE x; ```"},
        {u"it's \\", u"`it's \\`"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MySqlIdentifier(c.name), CString(c.expected)) << CString(c.name).ToUtf8();
}

} // namespace
