// Pictures of windows, read back pixel by pixel: children drawn at their places, hidden ones
// not at all, the state a person sees (check mark, disabled face, masked password), and a
// window object's own ON_WM_PAINT handler drawing through CPaintDC.
#include "Canvas.h"

#include "ui/Controls.h"
#include "ui/Paint.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kFace = RGB(240, 240, 240);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kMagenta = RGB(255, 0, 255);

class PaintTest : public testing::Test {
protected:
    void SetUp() override
    {
        dialog = CreateWindowExW(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, 0, nullptr);
        ASSERT_TRUE(dialog);
    }
    void TearDown() override { DestroyWindow(dialog); }
    HWND Child(const char16_t* cls, DWORD style, const char16_t* text, RECT r, int id = 1)
    {
        return CreateWindowExW(0, cls, text, style | WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, dialog, UINT(id), nullptr);
    }
    HWND dialog = nullptr;
};

TEST_F(PaintTest, ChildrenAreDrawnAtTheirPlacesAndHiddenOnesNotAtAll)
{
    HWND edit = Child(u"Edit", ES_AUTOHSCROLL, u"", {10, 10, 110, 32});
    Canvas canvas(200, 100, kMagenta);
    ASSERT_TRUE(VmxPrintWindow(dialog, canvas.dc));
    EXPECT_EQ(canvas.At(5, 5), kFace);
    EXPECT_EQ(canvas.At(150, 60), kFace);
    EXPECT_EQ(canvas.At(10, 10), RGB(122, 122, 122)); // the box's frame
    EXPECT_EQ(canvas.At(60, 20), kWhite);
    EXPECT_EQ(canvas.Count(kMagenta), 0);

    ShowWindow(edit, SW_HIDE);
    Canvas hidden(200, 100, kMagenta);
    VmxPrintWindow(dialog, hidden.dc);
    EXPECT_EQ(hidden.Count(kFace), 200 * 100);
}

TEST_F(PaintTest, TextIsDrawnInsideItsBox)
{
    HWND edit = Child(u"Edit", ES_AUTOHSCROLL, u"", {10, 10, 150, 34});
    SetWindowTextW(edit, u"Hello");
    Canvas canvas(200, 100, kMagenta);
    VmxPrintWindow(dialog, canvas.dc);
    RECT ink;
    EXPECT_GT(canvas.Ink(kWhite, &ink, {11, 11, 149, 33}), 0);
    EXPECT_GE(ink.left, 13);
    EXPECT_LT(ink.right, 100);
}

TEST_F(PaintTest, APasswordBoxShowsItsMaskNotItsText)
{
    HWND secret = Child(u"Edit", ES_PASSWORD | ES_AUTOHSCROLL, u"", {10, 10, 110, 32}, 1);
    HWND stars = Child(u"Edit", ES_AUTOHSCROLL, u"", {10, 50, 110, 72}, 2);
    SetWindowTextW(secret, u"abc");
    SetWindowTextW(stars, u"***");
    Canvas canvas(200, 100, kMagenta);
    VmxPrintWindow(dialog, canvas.dc);
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(canvas.At(10 + x, 10 + y), canvas.At(10 + x, 50 + y)) << x << ", " << y;
}

TEST_F(PaintTest, CheckMarkAndDisabledFaceFollowTheState)
{
    HWND box = Child(u"Button", BS_AUTOCHECKBOX, u"", {10, 10, 30, 30}, 1);
    HWND edit = Child(u"Edit", ES_AUTOHSCROLL, u"", {50, 10, 150, 32}, 2);
    auto black = [&] {
        Canvas canvas(200, 100, kMagenta);
        VmxPrintWindow(dialog, canvas.dc);
        return canvas.Count(RGB(0, 0, 0), 10, 10, 30, 30);
    };
    EXPECT_EQ(black(), 0);
    SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_GT(black(), 5);

    EnableWindow(edit, FALSE);
    Canvas canvas(200, 100, kMagenta);
    VmxPrintWindow(dialog, canvas.dc);
    EXPECT_EQ(canvas.At(100, 20), kFace);
}

class RedPanel : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    void OnPaint()
    {
        CPaintDC dc(this);
        RECT r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, RGB(255, 0, 0));
    }
};

BEGIN_MESSAGE_MAP(RedPanel, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(PaintTest, AWindowObjectPaintsThroughItsMessageMap)
{
    HWND panel = Child(u"Static", 0, u"", {20, 20, 60, 40});
    RedPanel object;
    ASSERT_TRUE(object.SubclassWindow(panel));
    Canvas canvas(200, 100, kMagenta);
    VmxPrintWindow(dialog, canvas.dc);
    EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), 40 * 20);
    EXPECT_EQ(canvas.Count(RGB(255, 0, 0), 20, 20, 60, 40), 40 * 20);
    object.Detach();
}

} // namespace
