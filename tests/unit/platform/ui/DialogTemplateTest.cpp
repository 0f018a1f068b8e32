// The text form of dialog templates: what a template says, and where a bad one is wrong.
#include "ui/Controls.h"
#include "ui/DialogTemplate.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogTemplateTest, ReadsEveryStatement)
{
    VmxDialogTemplate t;
    std::string error;
    ASSERT_TRUE(
        VmxParseDialogTemplate("# a comment\n"
                               "DIALOG 7\r\n"
                               "CAPTION \"Say \"\"hi\"\"\"\n"
                               "SIZE 100 50\n"
                               "STYLE WS_CHILD|0x4\n"
                               "FONT 9 \"MS Shell Dlg\"\n"
                               "CONTROL \"&Go\" 3 \"Button\" BS_AUTOCHECKBOX|WS_TABSTOP 1 2 30 10 WS_EX_CLIENTEDGE\n"
                               "ITEMS 3 \"a b\" \"\"\n",
                               t, error))
        << error;
    EXPECT_EQ(t.id, 7);
    EXPECT_EQ(t.caption, u"Say \"hi\"");
    EXPECT_EQ(t.cx, 100);
    EXPECT_EQ(t.cy, 50);
    EXPECT_EQ(t.style, DWORD(WS_CHILD | 0x4));
    EXPECT_EQ(t.fontSize, 9);
    ASSERT_EQ(t.controls.size(), 1u);
    const VmxDialogControl& c = t.controls[0];
    EXPECT_EQ(c.text, u"&Go");
    EXPECT_EQ(c.id, 3);
    EXPECT_EQ(c.className, u"Button");
    EXPECT_EQ(c.style, DWORD(BS_AUTOCHECKBOX | WS_TABSTOP));
    EXPECT_EQ(c.exStyle, DWORD(WS_EX_CLIENTEDGE));
    EXPECT_EQ((std::vector<int>{c.x, c.y, c.cx, c.cy}), (std::vector<int>{1, 2, 30, 10}));
    EXPECT_EQ(t.items[3], (std::vector<CString>{u"a b", u""}));
}

TEST(DialogTemplateTest, NamesTheLineThatIsWrong)
{
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"DIALOG 1\nCAPTION \"open\n", "line 2: a text lacks its closing quote"},
        {"DIALOG 1\n\nSTYLE WS_CHILD|WS_BOGUS\n", "line 3: unknown style \"WS_BOGUS\""},
        {"CONTROL \"\" 1 \"Edit\" WS_CHILD 1 2 3\n", "line 1: statement \"CONTROL\" is not understood"},
        {"CONTROL \"\" 1 \"Edit\" WS_CHILD 1 2 3 x\n", "line 1: CONTROL wants four numbers for its place"},
        {"MENU 3\n", "line 1: statement \"MENU\" is not understood"},
        {"ITEMS 3 four\n", "line 1: ITEMS wants quoted texts"},
    };
    for (const Case& c : cases) {
        VmxDialogTemplate t;
        std::string error;
        EXPECT_FALSE(VmxParseDialogTemplate(c.text, t, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(DialogTemplateTest, DialogUnitsBecomePixelsOfTheDialogFont)
{
    // 4 horizontal units are one 6-pixel character, 8 vertical units one 13-pixel line.
    RECT r = VmxDialogUnitsToPixels(4, 8, 350, 305);
    EXPECT_EQ(r.left, 6);
    EXPECT_EQ(r.top, 13);
    EXPECT_EQ(r.right - r.left, 525);
    EXPECT_EQ(r.bottom - r.top, 496); // 305 * 13 / 8 = 495.6
}

TEST(DialogTemplateTest, UnknownControlClassFailsTheDialog)
{
    VmxDialogTemplate t;
    std::string error;
    ASSERT_TRUE(VmxParseDialogTemplate("DIALOG 5\nCONTROL \"\" 8 \"NoSuchClass\" WS_CHILD 0 0 10 10\n", t, error));
    VmxRegisterClass(u"TestHolder", DefWindowProcW);
    HWND holder = CreateWindowExW(0, u"TestHolder", u"", WS_POPUP, 0, 0, 10, 10, nullptr, 0, nullptr);
    EXPECT_FALSE(VmxCreateDialogControls(holder, t, error));
    EXPECT_EQ(error, "dialog 5: control 8 of unknown class \"NoSuchClass\"");
    // A class registered by its owner is a control like any other.
    VmxRegisterClass(u"NoSuchClass", DefWindowProcW);
    EXPECT_TRUE(VmxCreateDialogControls(holder, t, error));
    EXPECT_EQ(VmxClassName(GetDlgItem(holder, 8)), u"NoSuchClass");
    DestroyWindow(holder);
}

} // namespace
