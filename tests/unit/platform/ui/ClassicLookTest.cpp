// The classic look owner-drawn controls fall back on: the visual-styles library answers that no
// application is themed, also when it is bound by name at run time, and DrawFrameControl draws a
// scroll arrow raised, pushed or inactive.
#include "support/Canvas.h"

#include "core/Module.h"
#include "ui/FrameControl.h"
#include "ui/SystemMetrics.h"
#include "ui/VisualStyles.h"

#include <gtest/gtest.h>

namespace {

TEST(ClassicLookTest, NoApplicationIsThemedWhetherBoundDirectlyOrByName)
{
    EXPECT_FALSE(IsAppThemed());
    EXPECT_FALSE(IsThemeActive());
    EXPECT_EQ(OpenThemeData(nullptr, u"COMBOBOX"), nullptr);
    RECT r{0, 0, 10, 10};
    EXPECT_LT(DrawThemeBackground(nullptr, nullptr, 1, 1, &r, &r), 0) << "a failure HRESULT";

    HMODULE uxtheme = LoadLibraryW(u"uxtheme.dll");
    ASSERT_NE(uxtheme, nullptr) << "found by its name, in any letter case";
    using IsThemed = BOOL (*)();
    using Open = HTHEME (*)(HWND, LPCWSTR);
    auto isThemed = reinterpret_cast<IsThemed>(GetProcAddress(uxtheme, "IsAppThemed"));
    auto open = reinterpret_cast<Open>(GetProcAddress(uxtheme, "OpenThemeData"));
    ASSERT_NE(isThemed, nullptr);
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(isThemed());
    EXPECT_EQ(open(nullptr, u"COMBOBOX"), nullptr);
    for (const char* name : {"CloseThemeData", "DrawThemeBackground", "GetThemePartSize", "IsThemeActive",
                             "EnableThemeDialogTexture", "GetThemeAppProperties"})
        EXPECT_NE(GetProcAddress(uxtheme, name), nullptr) << name;
    EXPECT_EQ(GetProcAddress(uxtheme, "NoSuchFunction"), nullptr);
    FreeLibrary(uxtheme);
}

// A 17 x 17 arrow. Raised: a light top-left edge, a dark bottom-right one, and a black triangle of
// four rows, 7 pixels wide at y = 6 down to its tip at (8, 9). Pushed: framed in the shadow
// colour, the triangle one pixel down and right. Inactive: the triangle grey over a white one a
// pixel down and right.
TEST(ClassicLookTest, TheScrollArrowRaisedPushedAndInactive)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_3DLIGHT), dark = GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF white = GetSysColor(COLOR_BTNHIGHLIGHT), black = RGB(0, 0, 0);
    struct Pixel {
        int x, y;
        COLORREF colour;
    };
    struct Case {
        UINT state;
        std::vector<Pixel> pixels;
    } cases[] = {
        {DFCS_SCROLLDOWN,
         {{0, 0, light},
          {16, 16, dark},
          {0, 16, dark},
          {1, 1, white},
          {15, 15, shadow},
          {3, 3, face},
          {5, 6, black},
          {4, 6, face},
          {11, 6, black},
          {12, 6, face},
          {8, 9, black},
          {7, 9, face},
          {8, 10, face}}},
        {DFCS_SCROLLDOWN | DFCS_PUSHED,
         {{0, 0, shadow},
          {16, 16, shadow},
          {1, 1, face},
          {6, 7, black},
          {5, 7, face},
          {9, 10, black},
          {8, 10, face},
          {9, 11, face}}},
        {DFCS_SCROLLDOWN | DFCS_INACTIVE,
         {{0, 0, light}, {5, 6, shadow}, {8, 9, shadow}, {9, 10, white}, {12, 7, white}, {8, 10, face}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Canvas canvas(17, 17, RGB(255, 0, 255));
        RECT r{0, 0, 17, 17};
        EXPECT_TRUE(DrawFrameControl(canvas.dc, &r, DFC_SCROLL, c.state));
        EXPECT_EQ(canvas.Count(RGB(255, 0, 255)), 0) << "the whole rectangle is drawn";
        for (const Pixel& p : c.pixels)
            EXPECT_EQ(canvas.At(p.x, p.y), p.colour) << p.x << "," << p.y;
    }
    Canvas canvas(17, 17);
    RECT r{0, 0, 17, 17};
    EXPECT_FALSE(DrawFrameControl(canvas.dc, &r, DFC_SCROLL, DFCS_SCROLLLEFT)) << "an arrow it does not draw";
    EXPECT_FALSE(DrawFrameControl(canvas.dc, &r, 1, DFCS_SCROLLDOWN));
    EXPECT_EQ(canvas.Count(RGB(255, 255, 255)), 17 * 17);
}

} // namespace
