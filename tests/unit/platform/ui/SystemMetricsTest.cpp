// The desktop's metrics, colours and message font that owner-drawn controls size and paint by:
// edges stay 2 pixels, scroll thumbs follow the resolution, the screen size is a setting.
#include "ui/SystemMetrics.h"

#include "gdi/Dc.h"
#include "gdi/Pen.h"

#include <gtest/gtest.h>

namespace {

class SystemMetricsTest : public testing::Test {
protected:
    void TearDown() override
    {
        VmxSetScreenDpi(96, 96);
        VmxSetScreenSize(1920, 1080);
    }
};

// A thumb is 17 pixels at 96 dots per inch and scales with the resolution, rounded to the nearest
// as MulDiv rounds (17 x 120 / 96 = 21.25 gives 21, 17 x 144 / 96 = 25.5 gives 26).
TEST_F(SystemMetricsTest, EdgesStayTwoPixelsAndThumbsScale)
{
    struct Case {
        int dpi, thumb;
    } cases[] = {{96, 17}, {120, 21}, {144, 26}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        VmxSetScreenDpi(c.dpi, c.dpi);
        EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
        EXPECT_EQ(GetSystemMetrics(SM_CYEDGE), 2);
        EXPECT_EQ(GetSystemMetrics(SM_CXHTHUMB), c.thumb);
        EXPECT_EQ(GetSystemMetrics(SM_CYVTHUMB), c.thumb);
        EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), c.thumb);
    }
    VmxSetScreenDpi(96, 120);
    EXPECT_EQ(GetSystemMetrics(SM_CXHTHUMB), 17) << "the horizontal resolution";
    EXPECT_EQ(GetSystemMetrics(SM_CYVTHUMB), 21) << "the vertical resolution";
}

TEST_F(SystemMetricsTest, TheScreenSizeIsASetting)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    VmxSetScreenSize(300, 320);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 300);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 320);
}

// The classic colours, and one brush per colour that its users never delete.
TEST_F(SystemMetricsTest, SystemColoursAndTheirStockBrushes)
{
    struct Case {
        int index;
        COLORREF colour;
    } cases[] = {
        {COLOR_WINDOW, RGB(255, 255, 255)},       {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
        {COLOR_BTNFACE, RGB(240, 240, 240)},      {COLOR_BTNSHADOW, RGB(160, 160, 160)},
        {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)}, {COLOR_3DLIGHT, RGB(227, 227, 227)},
        {COLOR_3DDKSHADOW, RGB(105, 105, 105)},   {COLOR_HIGHLIGHT, RGB(0, 120, 215)},
        {COLOR_WINDOWFRAME, RGB(100, 100, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(GetSysColor(c.index), c.colour);
        HBRUSH brush = GetSysColorBrush(c.index);
        EXPECT_EQ(GetSysColorBrush(c.index), brush) << "the same brush every time";
        LOGBRUSH lb{};
        ASSERT_EQ(GetObjectW(brush, sizeof(lb), &lb), int(sizeof(lb)));
        EXPECT_EQ(lb.lbColor, c.colour);
    }
}

// The message font: 9 points of "Segoe UI" at the screen's vertical resolution.
TEST_F(SystemMetricsTest, TheMessageFontFollowsTheResolution)
{
    for (auto [dpi, height] : {std::pair{96, -12}, std::pair{120, -15}}) {
        SCOPED_TRACE(dpi);
        VmxSetScreenDpi(dpi, dpi);
        NONCLIENTMETRICSW ncm{};
        ncm.cbSize = sizeof(ncm);
        ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0));
        EXPECT_EQ(ncm.lfMessageFont.lfHeight, height);
        EXPECT_EQ(ncm.lfMessageFont.lfWeight, FW_NORMAL);
        EXPECT_EQ(std::u16string(ncm.lfMessageFont.lfFaceName), u"Segoe UI");
    }
    NONCLIENTMETRICSW small{};
    small.cbSize = sizeof(small) - 4;
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, small.cbSize, &small, 0));
}

} // namespace
