#include "core/CodePage.h"
#include "core/CString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string W(const char* utf8)
{
    return CString::FromUtf8(utf8).str();
}

TEST(CodePage, UnconvertibleCharactersBecomeQuestionMarks)
{
    struct Case {
        UINT codePage;
        const char* text;
        std::string want;
    } cases[] = {
        {1252, "a中b", "a?b"},
        {20127, "é", "?"},                                  // never transliterated to "e"
        {1251, "Я😀Я", "\xDF?\xDF"},                         // a surrogate pair is one character
        {50220, "日€本", "\x1B$BF|\x1B(B?\x1B$BK\\\x1B(B"}, // the shift state stays right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bool usedDefault = false;
        EXPECT_EQ(VmxWideToCodePage(c.codePage, W(c.text), &usedDefault), c.want);
        EXPECT_TRUE(usedDefault);
    }
    // UTF-8 cannot hold a lone surrogate: it gets the replacement character.
    EXPECT_EQ(VmxWideToCodePage(CP_UTF8, std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(CodePage, UndecodableBytes)
{
    // The five unassigned bytes of 1252 decode as C1 controls and encode back, as Windows does.
    EXPECT_EQ(VmxCodePageToWide(1252, "\x81\x8D"), (std::u16string{0x81, 0x8D}));
    EXPECT_EQ(VmxWideToCodePage(1252, std::u16string{0x81, 0x9D}), "\x81\x9D");
    EXPECT_EQ(VmxCodePageToWide(CP_UTF8, "a\xFF"
                                         "b"),
              u"a\uFFFDb");
    EXPECT_EQ(VmxCodePageToWide(932, "a\x88"), u"a\uFFFD"); // a lead byte cut off at the end
}

TEST(CodePage, AnsiCodePageIsAProcessSetting)
{
    EXPECT_EQ(GetACP(), 1252u);
    std::u16string text = W("Привет");
    VmxSetAnsiCodePage(1251);
    EXPECT_EQ(GetACP(), 1251u);
    EXPECT_EQ(VmxWideToCodePage(CP_ACP, text), "\xCF\xF0\xE8\xE2\xE5\xF2");
    EXPECT_EQ(VmxWideToCodePage(CP_THREAD_ACP, text), "\xCF\xF0\xE8\xE2\xE5\xF2");
    VmxSetAnsiCodePage(1252);
    EXPECT_EQ(VmxWideToCodePage(CP_ACP, text), "??????");
}

TEST(CodePage, WindowsCallingShapes)
{
    // A null target asks for the size; -1 converts the terminator as well.
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "Caf\xE9", -1, nullptr, 0), 5);
    WCHAR wide[8] = {};
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "Caf\xE9", -1, wide, 8), 5);
    EXPECT_EQ(std::u16string(wide), u"Caf\u00E9");
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "Caf\xE9", 4, wide, 3), 0); // target too small
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "x", 0, wide, 8), 0);

    char bytes[8] = {};
    BOOL usedDefault = TRUE;
    EXPECT_EQ(WideCharToMultiByte(1252, 0, u"\u00E9\u4E2D", 2, nullptr, 0, nullptr, &usedDefault), 2);
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(WideCharToMultiByte(1252, 0, u"\u00E9\u4E2D", -1, bytes, 8, "#", nullptr), 3);
    EXPECT_EQ(std::string(bytes), "\xE9#");
    EXPECT_EQ(WideCharToMultiByte(1252, 0, u"abc", 3, bytes, 2, nullptr, nullptr), 0);

    EXPECT_FALSE(VmxIsCodePageSupported(12345));
    EXPECT_EQ(MultiByteToWideChar(12345, 0, "x", 1, nullptr, 0), 0);
}

} // namespace
