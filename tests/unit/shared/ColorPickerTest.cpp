// The colour button: what its page receives for a pick, a cancel, hover and a second click, its
// size, the data exchange, and its pixels and the popup's as a person sees them.
#include "ColorPickerFixture.h"

#include "ui/SystemMetrics.h"

namespace colortest {
namespace {

using Lines = std::vector<std::string>;

class ColorPickerTest : public ColorPickerFixture {};

constexpr std::uint32_t kFace = 0xF0F0F0, kShadow = 0xA0A0A0, kLight = 0xE3E3E3, kBlack = 0x000000;
constexpr std::uint32_t kHotFill = 0xFCF1C2, kHotFrame = 0xF29536, kWhite = 0xFFFFFF;

// "Navy" is cell 15: #000080, stored as 0x800000.
TEST_F(ColorPickerTest, PickingAnotherColourReportsCloseUpEndAndChange)
{
    Build({}, RGB(0, 0, 0));
    Open();
    VmxUserMouseClick(CellCentre(15));
    EXPECT_EQ(Take(), (Lines{"DROPDOWN 0x0 814", "SELCHANGE 0x800000 814", "CLOSEUP 0x800000 814",
                             "SELENDOK 0x800000 814", "SELCHANGE 0x800000 814"}));
    EXPECT_EQ(picker->GetColor(), COLORREF(0x800000));
    EXPECT_FALSE(picker->IsPopupActive());
}

TEST_F(ColorPickerTest, AcceptingTheSameColourSendsNoChange)
{
    Build({}, 0x800000);
    Open();
    VmxUserMouseClick(CellCentre(15));
    EXPECT_EQ(Take(), (Lines{"DROPDOWN 0x800000 814", "SELCHANGE 0x800000 814", "CLOSEUP 0x800000 814",
                             "SELENDOK 0x800000 814"}));
}

TEST_F(ColorPickerTest, CancellingKeepsTheColourAndHoverOnlyRelays)
{
    Build({}, 0x800000);
    Open();
    Hover(61);
    Hover(57);
    EXPECT_EQ(picker->GetColor(), COLORREF(0x800000));
    Key(VK_ESCAPE);
    EXPECT_EQ(Take(), (Lines{"DROPDOWN 0x800000 814", "SELCHANGE 0xFF 814", "SELCHANGE 0xFF0000 814",
                             "CLOSEUP 0x800000 814", "SELENDCANCEL 0x800000 814"}));
    EXPECT_EQ(picker->GetColor(), COLORREF(0x800000));
}

// The height is always the arrow size plus both edges; the width grows to two arrows and edges.
TEST_F(ColorPickerTest, SizeAndArrowRectangle)
{
    for (int dpiValue : {96, 120}) {
        ScreenDpi dpi(dpiValue);
        Build();
        int a = dpiValue == 96 ? 17 : 21; // the scroll thumb at that resolution
        RECT r{};
        GetClientRect(picker->m_hWnd, &r);
        EXPECT_EQ(r.bottom, a + 4);
        EXPECT_EQ(r.right, 100);
        RECT arrow = picker->ArrowRect();
        EXPECT_EQ(arrow.left, 100 - a - 2);
        EXPECT_EQ(arrow.top, 2);
        EXPECT_EQ(arrow.right, 98);
        EXPECT_EQ(arrow.bottom, a + 2);
        page.DestroyWindow();
        picker.reset();
    }
    Build();
    MoveWindow(picker->m_hWnd, kButtonAt.x, kButtonAt.y, 20, 50, TRUE);
    picker->PreSubclassWindow(); // sizing runs again as on subclassing
    RECT r{};
    GetClientRect(picker->m_hWnd, &r);
    EXPECT_EQ(r.right, 2 * (2 + 17));
    EXPECT_EQ(r.bottom, 21);
}

TEST_F(ColorPickerTest, DataExchangeLoadsAndSavesTheColour)
{
    Build();
    COLORREF value = 0x123456;
    CDataExchange load(&page, FALSE);
    DDX_ColorPicker(&load, kId, value);
    EXPECT_EQ(picker->GetColor(), COLORREF(0x123456));
    Open();
    VmxUserMouseClick(CellCentre(61)); // "Red"
    CDataExchange save(&page, TRUE);
    DDX_ColorPicker(&save, kId, value);
    EXPECT_EQ(value, COLORREF(0xFF));
}

// The button at (20, 30) of the page: swatch from (3, 3), arrow from x = 81 at 96 dots per inch.
TEST_F(ColorPickerTest, PixelsOfSwatchArrowAndDisabledFace)
{
    Build({}, RGB(200, 100, 50));
    auto at = [&](int x, int y) { return VmxRenderWindow(page.m_hWnd).At(kButtonAt.x + x, kButtonAt.y + y); };
    EXPECT_EQ(at(0, 0), kShadow);     // the frame
    EXPECT_EQ(at(10, 10), 0xC86432u); // the swatch
    EXPECT_EQ(at(81, 2), kLight);     // raised arrow edge
    EXPECT_EQ(at(89, 8), kBlack);     // tip row of the arrow
    Open();                           // drawn pressed while the popup is open
    EXPECT_EQ(at(81, 2), kShadow);
    EXPECT_EQ(at(89, 8), kFace);
    EXPECT_EQ(at(90, 9), kBlack); // the glyph moved by one pixel
    Key(VK_ESCAPE);
    EXPECT_EQ(at(81, 2), kLight);
    EnableWindow(picker->m_hWnd, FALSE);
    EXPECT_EQ(at(10, 10), kFace);  // no colour while disabled
    EXPECT_EQ(at(89, 8), kShadow); // the inactive arrow
    EnableWindow(picker->m_hWnd, TRUE);
    picker->SetColor(CLR_NONE_PICKED);
    EXPECT_EQ(at(10, 10), kFace);
}

// With the focus the swatch (3, 3)-(80, 19) gets a dotted focus rectangle one pixel inside its
// edge, (4, 4)-(79, 18): every other pixel of that frame inverted, nothing else changed.
TEST_F(ColorPickerTest, TheFocusRectangleLiesInsideTheSwatch)
{
    Build({}, RGB(200, 100, 50));
    VmxPicture plain = VmxRenderWindow(picker->m_hWnd);
    SetFocus(picker->m_hWnd);
    VmxPicture focused = VmxRenderWindow(picker->m_hWnd);
    ASSERT_EQ(plain.pixels.size(), focused.pixels.size());
    int inverted = 0, wrong = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) {
            bool onFrame = x >= 4 && x <= 78 && y >= 4 && y <= 17 && (x == 4 || x == 78 || y == 4 || y == 17);
            bool dotted = onFrame && (x + y) % 2 == 0;
            if (focused.At(x, y) != (dotted ? plain.At(x, y) ^ 0xFFFFFFu : plain.At(x, y))) {
                ADD_FAILURE() << "pixel " << x << "," << y;
                if (++wrong > 5)
                    return;
            }
            inverted += dotted;
        }
    EXPECT_EQ(inverted, 38 + 37 + 6 + 6) << "the top row, the bottom row, each side";
    EXPECT_EQ(plain.At(4, 4), 0xC86432u) << "the dots fall on the swatch";
}

// Cell 15 hot at (20, 20)-(38, 38): frame, fill, the swatch's outline and its colour; the
// chosen cell 0 is marked too, cell 16 is not.
TEST_F(ColorPickerTest, PixelsOfThePopupGridWithItsHotCell)
{
    Build({}, RGB(0, 0, 0));
    Open();
    Hover(15);
    VmxPicture p = VmxRenderWindow(Popup()->m_hWnd);
    EXPECT_EQ(p.At(0, 0), kShadow); // the frame round the popup
    EXPECT_EQ(p.At(20, 20), kHotFrame);
    EXPECT_EQ(p.At(21, 21), kHotFill);
    EXPECT_EQ(p.At(23, 23), kShadow);   // swatch outline, the cell deflated by m + 1
    EXPECT_EQ(p.At(28, 28), 0x000080u); // navy
    EXPECT_EQ(p.At(2, 2), kHotFrame);   // the chosen cell
    EXPECT_EQ(p.At(39, 21), kWhite);    // cell 16 unmarked
    EXPECT_EQ(p.At(44, 26), 0x483D8Bu); // its swatch, "Dark Slate Blue" (#483D8B)
    Key(VK_ESCAPE);
}

} // namespace
} // namespace colortest
