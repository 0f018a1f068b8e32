// The text form of dialog templates: what a template says, and where a bad one is wrong.
#include "ui/Controls.h"
#include "ui/DialogTemplate.h"
#include "gdi/Dc.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <utility>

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
        {"CONTROL \"\" 1 \"Edit\" WS_CHILD 1 2 3 4294967302\n", "line 1: CONTROL wants four numbers for its place"},
        {"SIZE 2147483648 10\n", "line 1: statement \"SIZE\" is not understood"},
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

// 6 x 13 pixels a character at 96 dpi; numbers of any size go through 64-bit products, rounded
// half away from zero, and the rectangle is clamped to GDI's device space (2^26) only at the end.
TEST(DialogTemplateTest, ExtremeDialogUnitsStayInDeviceSpace)
{
    const LONG d = 1 << 26;
    struct Case {
        int x, y, cx, cy;
        RECT r;
    } cases[] = {
        {0, 0, 0, 0, {0, 0, 0, 0}},
        {-1, -1, -1, -1, {-2, -2, -4, -4}}, // -1.5 and -1.625 round away from zero
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, {d, d, d, d}},
        // -3221225472 + 3221225471 across, -3489660928 + 3489660926 down
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, {-d, -d, -1, -2}},
        {INT_MAX, INT_MIN, INT_MIN, INT_MIN, {d, -d, -1, -d}}, // 3221225471 - 3221225472
    };
    for (const Case& c : cases) {
        RECT r = VmxDialogUnitsToPixels(c.x, c.y, c.cx, c.cy);
        EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<LONG>{c.r.left, c.r.top, c.r.right, c.r.bottom}))
            << c.x << " " << c.y << " " << c.cx << " " << c.cy;
    }
}

// At another resolution the base units grow as the dialog font grows: by the width of its 52
// letters and by its cell height, as the font measures in a window of that resolution.
TEST(DialogTemplateTest, DialogUnitsGrowWithTheDialogFont)
{
    auto measure = [](int dpi) {
        VmxSetScreenDpi(dpi, dpi);
        VmxRegisterClass(u"TestHolder", DefWindowProcW);
        HWND w = CreateWindowExW(0, u"TestHolder", u"", WS_POPUP, 0, 0, 10, 10, nullptr, 0, nullptr);
        HDC dc = GetDC(w); // starts with the dialog font
        RECT r{0, 0, 0, 0};
        DrawTextW(dc, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -1, &r, DT_CALCRECT | DT_SINGLELINE);
        ReleaseDC(w, dc);
        DestroyWindow(w);
        return std::pair<double, double>(r.right, r.bottom);
    };
    const auto at96 = measure(96);
    for (int dpi : {120, 144}) {
        const auto atDpi = measure(dpi);
        RECT r = VmxDialogUnitsToPixels(0, 0, 400, 800); // 100 characters, 100 lines
        VmxSetScreenDpi(96, 96);
        EXPECT_EQ(r.right, 100 * std::lround(6 * atDpi.first / at96.first)) << dpi;
        EXPECT_EQ(r.bottom, 100 * std::lround(13 * atDpi.second / at96.second)) << dpi;
        EXPECT_GT(r.right, 600) << dpi;
        EXPECT_GT(r.bottom, 1300) << dpi;
    }
    RECT r = VmxDialogUnitsToPixels(0, 0, 400, 800);
    EXPECT_EQ(r.right, 600);
    EXPECT_EQ(r.bottom, 1300);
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
