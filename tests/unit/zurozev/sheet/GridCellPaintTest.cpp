// What the image-list and data-set cells paint: their hint in light grey instead of what they
// hold, only where it can show, with the DC left as it was.
#include "sheet/GridCellImages.h"

#include "Canvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const COLORREF kHintGrey = RGB(192, 192, 192);
const UINT kFlags = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

struct PaintCase {
    const char* name;
    std::unique_ptr<CExtGridCellImages> cell;
    const char16_t* hint;
};

// The darkest channel of any pixel in the area (255 on a blank white area).
int Darkest(const Canvas& canvas, RECT area)
{
    auto px = canvas.Pixels();
    int darkest = 255;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            std::uint32_t p = px[size_t(y) * size_t(canvas.width) + size_t(x)];
            darkest = std::min({darkest, int(p & 0xFF), int((p >> 8) & 0xFF), int((p >> 16) & 0xFF)});
        }
    return darkest;
}

TEST(GridCellPaintTest, TheHintIsPaintedInLightGreyInsteadOfTheCellsTextAndTheDcIsRestored)
{
    std::vector<PaintCase> cases;
    cases.push_back({"images", std::make_unique<CExtGridCellImages>(), u"Click to add/remove files"});
    cases.push_back({"data set", std::make_unique<CExtGridCellDataSet>(), u"Click to modify this property"});
    for (PaintCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.cell->PathSet(u"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW.png");
        c.cell->m_strText = u"WWWWWWWWWWWWWWWWWWWW";
        Canvas canvas(320, 40);
        auto font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        HGDIOBJ before = GetCurrentObject(canvas.dc, OBJ_FONT);
        SetTextColor(canvas.dc, RGB(1, 2, 3));
        SetBkMode(canvas.dc, TRANSPARENT);
        RECT rect{10, 10, 310, 30};
        c.cell->OnPaintText(canvas.dc, rect, font, kFlags);

        EXPECT_EQ(GetTextColor(canvas.dc), RGB(1, 2, 3));
        EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_FONT), before);
        EXPECT_EQ(Darkest(canvas, {0, 0, 320, 40}), 192) << "grey, never the DC's text colour";
        EXPECT_GT(canvas.Count(kHintGrey), 0);
        // The ink is as wide as the hint measured in that font, not as the path or the text.
        HGDIOBJ old = SelectObject(canvas.dc, font);
        SIZE hint{};
        GetTextExtentPoint32W(canvas.dc, c.hint, int(std::char_traits<char16_t>::length(c.hint)), &hint);
        SelectObject(canvas.dc, old);
        RECT ink{};
        canvas.Ink(RGB(255, 255, 255), &ink);
        EXPECT_NEAR(ink.left, 10, 2) << "left aligned in the rectangle";
        EXPECT_NEAR(ink.right - ink.left, hint.cx, 2);
    }
}

TEST(GridCellPaintTest, NothingIsPaintedIntoAnEmptyRectangleOrOutsideTheClip)
{
    CExtGridCellImages cell;
    auto font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    {
        Canvas canvas(320, 40);
        RECT empty{10, 10, 10, 30};
        cell.OnPaintText(canvas.dc, empty, font, kFlags | DT_NOCLIP);
        EXPECT_EQ(canvas.Ink(RGB(255, 255, 255)), 0);
    }
    {
        Canvas canvas(320, 80);
        HRGN clip = CreateRectRgn(0, 50, 320, 80);
        SelectClipRgn(canvas.dc, clip);
        DeleteObject(clip);
        RECT above{10, 10, 310, 30};
        cell.OnPaintText(canvas.dc, above, font, kFlags);
        EXPECT_EQ(canvas.Ink(RGB(255, 255, 255)), 0);
        RECT inside{10, 55, 310, 75};
        cell.OnPaintText(canvas.dc, inside, font, kFlags);
        EXPECT_GT(canvas.Count(kHintGrey), 0) << "the same cell inside the clip";
    }
}

} // namespace
