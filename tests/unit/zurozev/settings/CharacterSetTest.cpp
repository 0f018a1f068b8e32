#include "CharacterSet.h"

#include "core/CodePage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// Runs the system's iconv command on UTF-8 text: an encoder that shares no code with ours.
std::string IconvCommand(const std::string& utf8, const std::string& to)
{
    char dir[] = "/tmp/vmx-iconv-XXXXXX";
    if (!mkdtemp(dir))
        return "<mkdtemp failed>";
    std::string in = std::string(dir) + "/in", out = std::string(dir) + "/out";
    std::ofstream(in, std::ios::binary) << utf8;
    std::string cmd = "iconv -f UTF-8 -t '" + to + "' '" + in + "' > '" + out + "' 2>/dev/null";
    int rc = std::system(cmd.c_str());
    std::ifstream f(out, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::remove(in.c_str());
    std::remove(out.c_str());
    rmdir(dir);
    return rc == 0 ? bytes : "<iconv failed>";
}

// A sample of each row's own repertoire, in row order. ISO-8859-1's page 0 is the ANSI code page
// (1252 here), so its sample keeps to what both share.
const char* const kSamples[28] = {
    "مرحبا بالعالم؟",
    "مرحبا پچگ é",
    "Ąčęėįšųūž ĀāĒē „ok“",
    "Příliš žluťoučký kůň úpěl ďábelské ódy",
    "Zażółć gęślą jaźń „ok”",
    "中文简体汉字 abc",
    "中文简体汉字 abc",
    "中文繁體漢字 abc",
    "Привет мир ЁЂ",
    "Привет мир ёЁ №",
    "Привет мир Ёё",
    "Καλημέρα κόσμε",
    "Καλημέρα κόσμε €",
    "שלום עולם",
    "שלום עולם ₪",
    "日本語のテキスト",
    "abc 日本語のテキスト def",
    "日本語のテキスト ｶﾀｶﾅ",
    "한국어 텍스트",
    "한국어 텍스트",
    "ภาษาไทย €",
    "Türkçe ğĞıİşŞ",
    "Türkçe ğĞıİşŞ €",
    "Grüße 中文 😀",
    "Plain ASCII ~!@#",
    "Café déjà vu ÿ",
    "Café “quotes” € œ",
    "ĐĂÂÊÔƠƯ đăâêôơư ₫",
};

TEST(CharacterSet, EveryRowsCodePageRoundTripsItsOwnRepertoire)
{
    CCharacterSet set;
    ASSERT_EQ(GetACP(), 1252u);
    for (int i = 0; i < set.GetCount(); ++i) {
        CString charset = set.GetCharset(i);
        SCOPED_TRACE(charset.ToUtf8());
        UINT codePage = UINT(set.GetCodePage(charset));
        std::u16string text = CString::FromUtf8(kSamples[i]).str();
        bool usedDefault = true;
        std::string bytes = VmxWideToCodePage(codePage, text, &usedDefault);
        EXPECT_FALSE(usedDefault);
        EXPECT_EQ(VmxCodePageToWide(codePage, bytes), text);
        // glibc knows KS C 5601 only through its EUC-KR form, which page 949 extends.
        std::string name = charset == u"KSC5601" ? "EUC-KR" : charset.ToUtf8();
        EXPECT_EQ(bytes, IconvCommand(kSamples[i], name));
    }
}

TEST(CharacterSet, TableRows)
{
    CCharacterSet set;
    ASSERT_EQ(set.GetCount(), 28);
    EXPECT_EQ(set.GetName(0), u"Arabic (ISO-8859-6)");
    EXPECT_EQ(set.GetCharset(0), u"ISO-8859-6");
    EXPECT_EQ(set.GetName(23), u"Unicode (UTF-8)");
    EXPECT_EQ(set.GetCharset(23), u"UTF-8");
    EXPECT_EQ(set.GetName(27), u"Vietnamese (Windows-1258)");
    EXPECT_EQ(set.GetName(28), u"");
    EXPECT_EQ(set.GetCharset(-1), u"");
    // Every charset name finds its own row's code page (no two rows share a name).
    for (int i = 0; i < set.GetCount(); ++i)
        EXPECT_EQ(set.GetCodePage(set.GetCharset(i)), CCharacterSet::s_codePages[i]) << i;
}

TEST(CharacterSet, GetCodePage)
{
    CCharacterSet set;
    struct Case {
        const char16_t* name;
        int want;
    } cases[] = {
        {u"UTF-8", 65001},       {u"utf-8", 65001},       {u"uTf-8", 65001},   {u"ISO-8859-1", 0},
        {u"Windows-1252", 1252}, {u"windows-1252", 1252}, {u"GB18030", 936},   {u"GB2312", 936},
        {u"ksc5601", 949},       {u"ISO-2022-JP", 50220}, {u"shift_jis", 932}, {u"", 0},
        {u"(None)", 0},          {u"Unicode (UTF-8)", 0}, {u"UTF-8 ", 0},      {u"UTF8", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(set.GetCodePage(c.name), c.want) << CString(c.name).ToUtf8();
}

} // namespace
