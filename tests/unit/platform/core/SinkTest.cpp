#include "core/MessageBox.h"
#include "core/Profile.h"
#include "core/Shell.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ProfileTest, ValuesAreReadWithTheirDefaultsAndWithoutRegardToCase)
{
    CWinApp* app = AfxGetApp();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app, AfxGetApp());
    EXPECT_EQ(app->GetProfileInt(u"Settings", u"IncludeGDFONTPATH", 1), 1u);
    EXPECT_TRUE(app->WriteProfileInt(u"Settings", u"IncludeGDFONTPATH", 0));
    EXPECT_EQ(app->GetProfileInt(u"SETTINGS", u"includegdfontpath", 1), 0u);
    struct Case {
        const char16_t* stored;
        UINT read;
    } cases[] = {{u"42", 42}, {u"-3", UINT(-3)}, {u"12abc", 12}, {u"abc", 0}, {u"", 0}};
    for (const Case& c : cases) {
        app->WriteProfileString(u"Test", u"Number", c.stored);
        EXPECT_EQ(app->GetProfileInt(u"Test", u"Number", 99), c.read) << U8(CString(c.stored));
    }
    app->WriteProfileString(u"Test", u"Number", nullptr);
    EXPECT_EQ(app->GetProfileInt(u"Test", u"Number", 99), 99u);
    EXPECT_EQ(app->GetProfileString(u"Test", u"Text", u"fallback"), CString(u"fallback"));
    EXPECT_FALSE(app->WriteProfileString(nullptr, u"x", u"y"));
    app->WriteProfileString(u"Settings", u"IncludeGDFONTPATH", nullptr);
}

TEST(MessageBoxTest, TheSinkSeesEveryBoxAndChoosesTheAnswer)
{
    std::vector<VmxMessageBox> seen;
    VmxMessageBoxSink old = VmxSetMessageBoxSink([&](const VmxMessageBox& box) {
        seen.push_back(box);
        return IDNO;
    });
    EXPECT_EQ(AfxMessageBox(u"Failed to create file: /x", MB_ICONERROR), IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, u"text", u"caption", MB_YESNO), IDNO);
    VmxSetMessageBoxSink(old);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, CString(u"Failed to create file: /x"));
    EXPECT_EQ(seen[0].caption, CString(AfxGetApp()->m_pszAppName));
    EXPECT_EQ(seen[0].type, UINT(MB_ICONERROR));
    EXPECT_EQ(seen[1].caption, CString(u"caption"));
    EXPECT_EQ(seen[0].caption, CString(u"test_platform_core")) << "the program's name by default";
}

TEST(MessageBoxTest, WithoutASinkTheFirstButtonAnswers)
{
    VmxMessageBoxSink old = VmxSetMessageBoxSink(nullptr);
    EXPECT_EQ(AfxMessageBox(u"default sink", MB_OK), IDOK);
    EXPECT_EQ(AfxMessageBox(u"default sink", MB_YESNO), IDYES);
    EXPECT_EQ(AfxMessageBox(u"default sink", MB_RETRYCANCEL), IDRETRY);
    VmxSetMessageBoxSink(old);
}

TEST(ShellTest, ShellExecuteGoesToTheSink)
{
    std::vector<VmxShellRequest> seen;
    BOOL answer = TRUE;
    VmxShellSink old = VmxSetShellSink([&](const VmxShellRequest& r) {
        seen.push_back(r);
        return answer;
    });
    EXPECT_GT(
        reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, u"open", u"/x/manual.pdf", nullptr, nullptr, SW_SHOWNORMAL)),
        32);
    answer = FALSE;
    EXPECT_LE(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, u"open", u"/missing", u"-a", u"/", SW_SHOW)), 32);
    VmxSetShellSink(old);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].verb, CString(u"open"));
    EXPECT_EQ(seen[0].file, CString(u"/x/manual.pdf"));
    EXPECT_TRUE(seen[0].parameters.IsEmpty());
    EXPECT_EQ(seen[0].show, SW_SHOWNORMAL);
    EXPECT_EQ(seen[1].parameters, CString(u"-a"));
    EXPECT_EQ(seen[1].directory, CString(u"/"));
}

} // namespace
