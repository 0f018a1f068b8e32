/*
 * Fixes the behaviour of CString and CMapStringToString where callers depend on details:
 * formatting, clamped substrings, editing, UTF-8 conversion and the order in which a map is
 * walked. Expected results are written out as literals, and the formatting tests go through one
 * helper that wraps Format.
 */
#include "core/Collections.h"
#include "core/CString.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

// Arguments are taken by value, so a literal arrives as a pointer while a CString is passed on as
// an object; %s has to accept both.
CString Fmt(const char16_t* f, auto... a)
{
    CString s;
    s.Format(f, a...);
    return s;
}

TEST(CStringFormat, ConversionsAndFlags)
{
    // Some edge cases: the width of %05d includes the sign, so -42 gives -0042; a null string
    // prints as nothing; and a conversion without an argument prints 0.
    struct Case {
        CString got;
        const char16_t* want;
    } cases[] = {
        {Fmt(u"%d", -5), u"-5"},
        {Fmt(u"%04x", 0xAB), u"00ab"},
        {Fmt(u"%02X%02X%02X", 0x66, 0xAF, 0xE9), u"66AFE9"},
        {Fmt(u"%c", char16_t(0x263A)), u"\u263A"},
        {Fmt(u"%s|%s", u"wide", CString(u"cs")), u"wide|cs"},
        {Fmt(u"%0.2f", 153 / 255.0f), u"0.60"},
        {Fmt(u"%.2f", 2.345), u"2.35"},
        {Fmt(u"%5d|%-5d|", 42, 42), u"   42|42   |"},
        {Fmt(u"%05d", -42), u"-0042"},
        {Fmt(u"%x", -1), u"ffffffff"},
        {Fmt(u"%u", 4294967295u), u"4294967295"},
        {Fmt(u"100%%"), u"100%"},
        {Fmt(u"%s", static_cast<const char16_t*>(nullptr)), u""},
        {Fmt(u"%.3s", u"abcdef"), u"abc"},
        {Fmt(u"%d %d", 1), u"1 0"},
        {Fmt(u"%e", 12345.678), u"1.234568e+04"},
        {Fmt(u"%g", 0.5), u"0.5"},
        {Fmt(u"%ld", 7L), u"7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got.ToUtf8(), CString(c.want).ToUtf8());
}

TEST(CStringFormat, IgnoresTheProcessLocale)
{
    const char* was = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the returned text, so it is copied before the locale
    // changes.
    std::string saved = was ? was : "C";
    // Both locales write a decimal comma. Where neither is installed, the check is skipped.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
        EXPECT_EQ(Fmt(u"%0.2f", 0.6).ToUtf8(), "0.60");
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(CString, SubstringsClampLikeTheClassLibrary)
{
    CString s(u"Zurozev");
    EXPECT_EQ(s.Left(-1), u"");
    EXPECT_EQ(s.Left(100), u"Zurozev");
    EXPECT_EQ(s.Right(3), u"zev");
    // A negative start becomes 0 and the count stays 3, so the result is the first three
    // characters.
    EXPECT_EQ(s.Mid(-2, 3), u"Zur");
    EXPECT_EQ(s.Mid(50), u"");
    EXPECT_EQ(s.Find(u"zev"), 4);
    // The only lower-case z is at index 4, before the start of this search.
    EXPECT_EQ(s.Find(u'z', 5), -1);
    EXPECT_EQ(s.ReverseFind(u'z'), 4);
}

TEST(CString, EditingAndCase)
{
    CString s(u"a.b.c");
    EXPECT_EQ(s.Replace(u".", u"--"), 2);
    EXPECT_EQ(s, u"a--b--c");
    // An empty search text matches nothing; otherwise the replacement would have no end.
    EXPECT_EQ(s.Replace(u"", u"x"), 0);
    CString m(u"MiXeD \u00C4");
    m.MakeLower();
    EXPECT_EQ(m, u"mixed \u00C4"); // ASCII fold only
    EXPECT_EQ(CString(u"ABC").CompareNoCase(u"abd"), -1);
    EXPECT_EQ(CString(u"ABC").CompareNoCase(u"abc"), 0);
    CString t(u"  x y \r\n");
    EXPECT_EQ(t.Trim(), u"x y");
    int pos = 0;
    // Tokenize skips empty fields, so b follows a directly. Once the text is used up it returns an
    // empty string and sets the position to -1.
    CString list(u"a||b|");
    EXPECT_EQ(list.Tokenize(u"|", pos), u"a");
    EXPECT_EQ(list.Tokenize(u"|", pos), u"b");
    EXPECT_EQ(list.Tokenize(u"|", pos), u"");
    EXPECT_EQ(pos, -1);
}

TEST(CString, Utf8RoundTrip)
{
    // The characters take 2, 3, 4 and 1 bytes in UTF-8, and the third is a surrogate pair in
    // UTF-16.
    CString s(u"\u00E9\u4E2D\U0001F600x");
    EXPECT_EQ(CString::FromUtf8(s.ToUtf8()), s);
    EXPECT_EQ(CString::FromUtf8("\xC3"), u"\uFFFD");
}

TEST(CMapStringToString, LookupRemoveAndClassLibraryOrder)
{
    CMapStringToString m(10);
    m[u"b"] = u"2";
    m[u"a"] = u"1";
    m.SetAt(u"r", u"3"); // 'r' = 114 = 'a' + 17: same bucket as "a", so it comes first there
    CString v;
    EXPECT_TRUE(m.Lookup(u"a", v));
    EXPECT_EQ(v, u"1");
    std::vector<std::u16string> order;
    // GetNextAssoc moves the position on, and a null position ends the walk.
    for (POSITION p = m.GetStartPosition(); p;) {
        CString k, val;
        m.GetNextAssoc(p, k, val);
        order.push_back(k.str());
    }
    EXPECT_EQ(order, (std::vector<std::u16string>{u"r", u"a", u"b"}));
    // Adding the entries to a new map in walking order would put "a" ahead of "r" in their shared
    // bucket. The copy has to keep the original order, and removing a key from m must not touch
    // it.
    CMapStringToString copy(m);
    EXPECT_TRUE(m.RemoveKey(u"a"));
    EXPECT_FALSE(m.RemoveKey(u"a"));
    EXPECT_EQ(m.GetCount(), 2);
    EXPECT_EQ(copy.GetCount(), 3);
    std::vector<std::u16string> copyOrder;
    for (POSITION p = copy.GetStartPosition(); p;) {
        CString k, val;
        copy.GetNextAssoc(p, k, val);
        copyOrder.push_back(k.str());
    }
    EXPECT_EQ(copyOrder, order);
}

} // namespace
