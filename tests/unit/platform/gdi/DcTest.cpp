// Memory DCs, selection, stock objects, fills, shapes and blits: the GDI rules the previews rely
// on, checked on pixels read back.
#include "support/Canvas.h"

#include "gdi/FocusRect.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

TEST(DcTest, SelectObjectReturnsThePreviousObjectOfItsKind)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HBRUSH brush = CreateSolidBrush(kBlue);
    // A new DC holds the stock black pen, white brush and system font.
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), brush);
    EXPECT_EQ(SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT)), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), pen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(NULL_PEN));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(DcTest, ObjectsSelectedIntoADcAreNotDeletedAndBitmapsSelectIntoOneDcOnly)
{
    const int objects = VmxLiveGdiObjectCount();
    const int dcs = VmxLiveDcCount();
    HDC a = CreateCompatibleDC(nullptr);
    HDC b = CreateCompatibleDC(a);
    HBITMAP bm = CreateCompatibleBitmap(a, 4, 4);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    EXPECT_EQ(VmxLiveDcCount(), dcs + 2);
    EXPECT_EQ(VmxLiveGdiObjectCount(), objects + 2);

    HGDIOBJ stockBitmap = SelectObject(a, bm);
    ASSERT_NE(stockBitmap, nullptr);
    EXPECT_EQ(SelectObject(b, bm), nullptr) << "a bitmap already selected in another DC";
    SelectObject(a, pen);
    EXPECT_FALSE(DeleteObject(pen)) << "selected pen";
    EXPECT_FALSE(DeleteObject(bm)) << "selected bitmap";
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH))) << "a stock object is left alone";
    EXPECT_NE(GetObjectType(GetStockObject(BLACK_BRUSH)), 0u);

    SelectObject(a, GetStockObject(BLACK_PEN));
    SelectObject(a, stockBitmap);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(bm));
    EXPECT_FALSE(DeleteObject(bm)) << "already gone";
    DeleteDC(b);
    DeleteDC(a);
    EXPECT_EQ(VmxLiveGdiObjectCount(), objects);
    EXPECT_EQ(VmxLiveDcCount(), dcs);
}

TEST(DcTest, ScreenResolutionIsOneProcessSetting)
{
    struct Case {
        int x, y, guiHeight;
    } cases[] = {{96, 96, -11}, {120, 120, -13}, {144, 96, -11}, {96, 144, -16}};
    for (const Case& c : cases) {
        VmxSetScreenDpi(c.x, c.y);
        HDC screen = GetDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), c.x);
        EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), c.y);
        EXPECT_EQ(GetDeviceCaps(mem, LOGPIXELSY), c.y);
        LOGFONTW lf{};
        ASSERT_EQ(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf), int(sizeof lf));
        EXPECT_EQ(lf.lfHeight, c.guiHeight) << "8 points at " << c.y << " dpi";
        DeleteDC(mem);
        ReleaseDC(nullptr, screen);
    }
    VmxSetScreenDpi(96, 96);
}

TEST(DcTest, FillsExcludeTheRightAndBottomEdges)
{
    struct Case {
        const char* name;
    } cases[] = {{"FillRect"}, {"FillSolidRect"}, {"Rectangle, solid pen"}, {"Rectangle, null pen"}};
    for (Case& c : cases) {
        Canvas canvas(20, 20);
        CDC dc;
        dc.Attach(canvas.dc);
        RECT r{3, 4, 13, 10};
        std::string name = c.name;
        RECT expected = r;
        if (name == "FillRect") {
            CBrush red(kRed);
            dc.FillRect(&r, &red);
        } else if (name == "FillSolidRect") {
            dc.FillSolidRect(&r, kRed);
        } else {
            CPen pen(name.find("null") != std::string::npos ? PS_NULL : PS_SOLID, 1, kRed);
            CBrush brush(kRed);
            CPen* oldPen = dc.SelectObject(&pen);
            CBrush* oldBrush = dc.SelectObject(&brush);
            dc.Rectangle(&r);
            dc.SelectObject(oldPen);
            dc.SelectObject(oldBrush);
            if (name.find("null") != std::string::npos)
                expected = {3, 4, 12, 9}; // a null pen makes it a pixel smaller each way
        }
        dc.Detach();
        RECT box{};
        EXPECT_EQ(canvas.Ink(kWhite, &box), (expected.right - expected.left) * (expected.bottom - expected.top))
            << c.name;
        EXPECT_EQ(canvas.Count(kRed), canvas.Ink(kWhite)) << c.name;
        EXPECT_EQ(box.left, expected.left) << c.name;
        EXPECT_EQ(box.top, expected.top) << c.name;
        EXPECT_EQ(box.right, expected.right) << c.name;
        EXPECT_EQ(box.bottom, expected.bottom) << c.name;
    }
}

TEST(DcTest, InsideFramePenStaysInsideTheBox)
{
    // Width 3 frame over {5, 5, 25, 20}, null brush: a band three pixels deep inside the box.
    Canvas canvas(30, 30);
    HPEN pen = CreatePen(PS_INSIDEFRAME, 3, kBlue);
    HGDIOBJ oldPen = SelectObject(canvas.dc, pen);
    HGDIOBJ oldBrush = SelectObject(canvas.dc, GetStockObject(NULL_BRUSH));
    Rectangle(canvas.dc, 5, 5, 25, 20);
    SelectObject(canvas.dc, oldPen);
    SelectObject(canvas.dc, oldBrush);
    DeleteObject(pen);
    RECT box{};
    canvas.Ink(kWhite, &box);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.right, 25);
    EXPECT_EQ(box.bottom, 20);
    EXPECT_EQ(canvas.Count(kBlue), 20 * 15 - 14 * 9);
    EXPECT_EQ(canvas.At(7, 7), kBlue);
    EXPECT_EQ(canvas.At(8, 8), kWhite) << "the null brush leaves the inside alone";
    EXPECT_EQ(canvas.At(22, 17), kBlue);
    EXPECT_EQ(canvas.At(21, 16), kWhite);
}

TEST(DcTest, RoundRectCornersFollowTheEllipse)
{
    // Radius 10 (ellipse 20 x 20) over {0, 0, 40, 30}, 1-pixel inside-frame pen, red brush.
    Canvas canvas(40, 30);
    HPEN pen = CreatePen(PS_INSIDEFRAME, 1, kBlue);
    HBRUSH brush = CreateSolidBrush(kRed);
    HGDIOBJ oldPen = SelectObject(canvas.dc, pen);
    HGDIOBJ oldBrush = SelectObject(canvas.dc, brush);
    RoundRect(canvas.dc, 0, 0, 40, 30, 20, 20);
    SelectObject(canvas.dc, oldPen);
    SelectObject(canvas.dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    // Corner pixels lie outside the quarter circle of radius 10 centred at (10, 10): the pixel
    // centre (0.5, 0.5) is 13.4 away. (2.5, 2.5) is 10.6 away: outside; (3.5, 3.5) is 9.2: inside.
    for (POINT p : {POINT{0, 0}, POINT{39, 0}, POINT{0, 29}, POINT{39, 29}, POINT{2, 2}, POINT{37, 27}})
        EXPECT_EQ(canvas.At(p.x, p.y), kWhite) << p.x << "," << p.y;
    EXPECT_EQ(canvas.At(3, 3), kBlue) << "on the curve";
    EXPECT_EQ(canvas.At(36, 26), kBlue);
    // The straight edges run from x = 10 to 29 on the top row.
    EXPECT_EQ(canvas.At(10, 0), kBlue);
    EXPECT_EQ(canvas.At(29, 0), kBlue);
    EXPECT_EQ(canvas.At(0, 15), kBlue);
    EXPECT_EQ(canvas.At(39, 15), kBlue);
    EXPECT_EQ(canvas.At(20, 29), kBlue);
    EXPECT_EQ(canvas.At(20, 15), kRed) << "the brush fills the inside";
    EXPECT_EQ(canvas.At(4, 4), kRed);
}

TEST(DcTest, Draw3dRectDrawsOnePixelEdgesInItsTwoColours)
{
    Canvas canvas(10, 10);
    CDC dc;
    dc.Attach(canvas.dc);
    RECT r{2, 2, 8, 7};
    dc.Draw3dRect(&r, kRed, kBlue);
    dc.Detach();
    EXPECT_EQ(canvas.At(2, 2), kRed);
    EXPECT_EQ(canvas.At(6, 2), kRed);
    EXPECT_EQ(canvas.At(2, 5), kRed);
    EXPECT_EQ(canvas.At(7, 2), kBlue) << "the right edge is the box's last column";
    EXPECT_EQ(canvas.At(7, 6), kBlue);
    EXPECT_EQ(canvas.At(2, 6), kBlue) << "the bottom edge is the box's last row";
    EXPECT_EQ(canvas.At(3, 3), kWhite);
    EXPECT_EQ(canvas.Count(kRed) + canvas.Count(kBlue), 2 * 6 + 2 * 5 - 4);
    EXPECT_EQ(canvas.Ink(kWhite), 2 * 6 + 2 * 5 - 4);
}

TEST(DcTest, ClipRegionLimitsDrawingAndNullRemovesIt)
{
    Canvas canvas(20, 20);
    HRGN region = CreateRectRgn(5, 5, 10, 12);
    EXPECT_EQ(SelectClipRgn(canvas.dc, region), SIMPLEREGION);
    DeleteObject(region); // the DC keeps a copy
    RECT box{};
    EXPECT_EQ(GetClipBox(canvas.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.bottom, 12);
    RECT all{0, 0, 20, 20};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(canvas.dc, &all, red);
    EXPECT_EQ(canvas.Count(kRed), 5 * 7);
    EXPECT_EQ(canvas.At(5, 5), kRed);
    EXPECT_EQ(canvas.At(10, 5), kWhite);

    HRGN probe = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(GetClipRgn(canvas.dc, probe), 1);
    SelectClipRgn(canvas.dc, nullptr);
    EXPECT_EQ(GetClipRgn(canvas.dc, probe), 0);
    EXPECT_EQ(GetClipBox(canvas.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 20) << "without a clip: the bitmap's bounds";
    FillRect(canvas.dc, &all, red);
    EXPECT_EQ(canvas.Count(kRed), 400);
    DeleteObject(probe);
    DeleteObject(red);
}

TEST(DcTest, BitBltCopiesTheBlockAndClipsToTheSource)
{
    Canvas source(4, 3, kBlue);
    Canvas target(10, 10);
    RECT one{0, 0, 1, 1};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(source.dc, &one, red);
    DeleteObject(red);
    // Six wide from the source's (0, 0): only its four columns exist.
    EXPECT_TRUE(BitBlt(target.dc, 2, 3, 6, 3, source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(target.At(2, 3), kRed);
    EXPECT_EQ(target.At(3, 3), kBlue);
    EXPECT_EQ(target.At(5, 5), kBlue);
    EXPECT_EQ(target.At(6, 3), kWhite);
    EXPECT_EQ(target.At(2, 6), kWhite);
    EXPECT_EQ(target.Count(kBlue) + target.Count(kRed), 12);
}

TEST(DcTest, StretchBltModes)
{
    // A 4 x 1 source of black, white, black, white shrunk to 2 x 1 and grown to 8 x 1.
    Canvas source(4, 1, RGB(0, 0, 0));
    RECT w1{1, 0, 2, 1}, w3{3, 0, 4, 1};
    HBRUSH white = CreateSolidBrush(kWhite);
    FillRect(source.dc, &w1, white);
    FillRect(source.dc, &w3, white);
    DeleteObject(white);
    struct Case {
        int mode, cx;
        std::vector<COLORREF> expected;
    } cases[] = {
        {COLORONCOLOR, 2, {RGB(0, 0, 0), RGB(0, 0, 0)}},         // the first of each pair
        {HALFTONE, 2, {RGB(128, 128, 128), RGB(128, 128, 128)}}, // the area's mean, 127.5 rounded
        {BLACKONWHITE, 2, {RGB(0, 0, 0), RGB(0, 0, 0)}},         // AND keeps black
        {WHITEONBLACK, 2, {kWhite, kWhite}},                     // OR keeps white
        {COLORONCOLOR, 8, {0, 0, kWhite, kWhite, 0, 0, kWhite, kWhite}},
        {HALFTONE, 8, {0, 0, kWhite, kWhite, 0, 0, kWhite, kWhite}},
    };
    for (const Case& c : cases) {
        Canvas target(8, 1, kRed);
        SetStretchBltMode(target.dc, c.mode);
        EXPECT_TRUE(StretchBlt(target.dc, 0, 0, c.cx, 1, source.dc, 0, 0, 4, 1, SRCCOPY));
        for (int x = 0; x < c.cx; ++x)
            EXPECT_EQ(target.At(x, 0), c.expected[size_t(x)]) << "mode " << c.mode << " width " << c.cx << " x " << x;
        if (c.cx < 8) {
            EXPECT_EQ(target.At(c.cx, 0), kRed);
        }
    }
}

TEST(DcTest, ImageListDrawsThroughItsMask)
{
    // A 3 x 1 bitmap of magenta, green, magenta: magenta is the mask colour.
    const std::uint32_t px[] = {0xFF00FF, 0x00FF00, 0xFF00FF};
    HBITMAP bm = VmxCreateBitmap(3, 1, px);
    HIMAGELIST list = ImageList_Create(3, 1, ILC_COLOR24 | ILC_MASK, 0, 1);
    ASSERT_EQ(ImageList_AddMasked(list, bm, RGB(255, 0, 255)), 0);
    for (UINT style : {UINT(ILD_NORMAL), UINT(ILD_TRANSPARENT)}) {
        Canvas canvas(5, 1, kBlue);
        EXPECT_TRUE(ImageList_Draw(list, 0, canvas.dc, 1, 0, style));
        EXPECT_EQ(canvas.At(1, 0), kBlue) << style;
        EXPECT_EQ(canvas.At(2, 0), RGB(0, 255, 0)) << style;
        EXPECT_EQ(canvas.At(3, 0), kBlue) << style;
    }
    Canvas canvas(5, 1, kBlue);
    EXPECT_FALSE(ImageList_Draw(list, 1, canvas.dc, 0, 0, ILD_NORMAL)) << "no second image";
    ImageList_Destroy(list);
    DeleteObject(bm);
}

// A list made for 16-bit colour keeps five bits of each channel, widened back by repeating its
// top bits (as a 5-5-5 bitmap shows on a 32-bit surface); a 24- or 32-bit list keeps the colour.
TEST(DcTest, ImageListDrawsInTheColourDepthItWasMadeFor)
{
    struct Case {
        std::uint32_t colour, as16; // 0x00RRGGBB
    } cases[] = {
        {0x123456, 0x103152}, // 18, 52, 86 keep 2, 6, 10 of 31: 16, 49, 82
        {0x85C7E8, 0x84C6EF}, // 133, 199, 232 keep 16, 24, 29: 132, 198, 239
        {0xFFFFFF, 0xFFFFFF}, {0xF8F8F8, 0xFFFFFF}, {0x080808, 0x080808}, {0x070707, 0x000000},
    };
    for (UINT depth : {UINT(ILC_COLOR16), UINT(ILC_COLOR24), UINT(ILC_COLOR32)})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(depth) + " " + std::to_string(c.colour));
            HBITMAP bm = VmxCreateBitmap(1, 1, &c.colour);
            HIMAGELIST list = ImageList_Create(1, 1, depth | ILC_MASK, 0, 1);
            ASSERT_EQ(ImageList_AddMasked(list, bm, RGB(255, 0, 255)), 0);
            Canvas canvas(1, 1, kBlue);
            EXPECT_TRUE(ImageList_Draw(list, 0, canvas.dc, 0, 0, ILD_NORMAL));
            EXPECT_EQ(canvas.Pixels()[0] & 0xFFFFFF, depth == ILC_COLOR16 ? c.as16 : c.colour);
            ImageList_Destroy(list);
            DeleteObject(bm);
        }
}

// The focus rectangle inverts every other pixel of the rectangle's one-pixel frame (those whose
// coordinates add up to an even number), each pixel once; a second call puts back what was there.
TEST(DcTest, FocusRectangleIsADottedInvertedFrameThatASecondCallRemoves)
{
    struct Case {
        RECT rect;
        std::vector<std::string> dots; // '#' inverted, '.' left alone, over the 8 x 6 canvas
    } cases[] = {
        {{1, 1, 7, 5}, {"........", ".#.#.#..", "......#.", ".#......", "..#.#.#.", "........"}},
        {{0, 0, 4, 1}, {"#.#.....", "........", "........", "........", "........", "........"}},
        {{0, 0, 1, 4}, {"#.......", "........", "#.......", "........", "........", "........"}},
        {{3, 2, 3, 5}, {"........", "........", "........", "........", "........", "........"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rect.left) + "," + std::to_string(c.rect.top) + "-" +
                     std::to_string(c.rect.right) + "," + std::to_string(c.rect.bottom));
        // White with a red column at x = 3, so the dots show as inverted colours, not as ink.
        Canvas canvas(8, 6);
        RECT column{3, 0, 4, 6};
        HBRUSH red = CreateSolidBrush(kRed);
        FillRect(canvas.dc, &column, red);
        DeleteObject(red);
        std::vector<std::uint32_t> before = canvas.Pixels();
        EXPECT_TRUE(DrawFocusRect(canvas.dc, &c.rect));
        std::vector<std::uint32_t> after = canvas.Pixels();
        std::vector<std::string> dots(6, std::string(8, '.'));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                size_t at = size_t(y) * 8 + size_t(x);
                if (after[at] != before[at])
                    dots[size_t(y)][size_t(x)] = (after[at] ^ before[at]) == 0xFFFFFF ? '#' : '?';
            }
        EXPECT_EQ(dots, c.dots);
        EXPECT_TRUE(DrawFocusRect(canvas.dc, &c.rect));
        EXPECT_EQ(canvas.Pixels(), before);
    }
}

} // namespace

namespace {

TEST(DcTest, CallRecordHoldsEachCallWithItsArgumentsResultAndState)
{
    Canvas canvas(20, 20);
    EXPECT_EQ(VmxGetCallRecord(canvas.dc), nullptr) << "no record before it is started";
    VmxStartCallRecord(canvas.dc);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    SetTextColor(canvas.dc, RGB(9, 8, 7));
    Rectangle(canvas.dc, 1, 2, 10, 12);
    SIZE size{};
    GetTextExtentPoint32W(canvas.dc, u"ab", 2, &size);
    SelectObject(canvas.dc, old);
    const auto& calls = VmxGetCallRecord(canvas.dc)->calls;
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].name, "SelectObject");
    EXPECT_EQ(calls[1].name, "SetTextColor");
    EXPECT_EQ(calls[1].args, std::vector<long long>{RGB(9, 8, 7)});
    EXPECT_EQ(calls[1].result, 0) << "the previous colour, black";
    EXPECT_EQ(calls[2].name, "Rectangle");
    EXPECT_EQ(calls[2].args, (std::vector<long long>{1, 2, 10, 12}));
    EXPECT_EQ(calls[2].textColor, RGB(9, 8, 7));
    EXPECT_EQ(calls[2].pen, calls[4].result) << "the pen in force, by its serial number";
    EXPECT_EQ(calls[3].text, u"ab");
    EXPECT_EQ(calls[3].out, (std::vector<long long>{size.cx, size.cy}));
    EXPECT_NE(calls[4].pen, calls[2].pen) << "the old pen is back";
    const std::string text = VmxGetCallRecord(canvas.dc)->Text();
    EXPECT_NE(text.find("Rectangle(1, 2, 10, 12) = 1 [font #"), std::string::npos) << text;
    EXPECT_NE(text.find("GetTextExtentPoint32W(2) \"ab\" = 1 -> "), std::string::npos) << text;
    DeleteObject(pen);
}

} // namespace

namespace {

TEST(DcTest, WrappersOfPreviousObjectsHaveTheirKindsClass)
{
    Canvas canvas(4, 4);
    CDC dc;
    dc.Attach(canvas.dc);
    CGdiObject stock; // a plain wrapper holding a stock brush
    ASSERT_TRUE(stock.CreateStockObject(NULL_BRUSH));
    CGdiObject* first = dc.SelectObject(&stock);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_hObject, GetStockObject(WHITE_BRUSH));
    CBrush red(RGB(255, 0, 0));
    CBrush* previous = dc.SelectObject(&red);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->m_hObject, GetStockObject(NULL_BRUSH));
    EXPECT_NE(dynamic_cast<CBrush*>(previous), nullptr) << "a brush wrapper, not the plain holder";
    EXPECT_EQ(dc.SelectObject(previous), &red) << "the holder of an attached handle comes back";
    dc.SelectStockObject(WHITE_BRUSH);
    dc.Detach();
}

} // namespace
