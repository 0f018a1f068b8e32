// The icon-name list's items drawn as the list shows them: 24 (30) pixels high, the glyph only
// inside its cell from x = 2 to 20 (3 to 26), the name from x = 24 (30), the highlight on the
// selected row, and no glyph for item 0.
#include "IconCombobox.h"

#include "gdi/Dc.h"
#include "support/TestSupport.h"
#include "ui/SystemMetrics.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    int dpi;
    int height, cellLeft, cellRight, textLeft;
};

class IconComboboxTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(VmxAddApplicationFonts(vmxtest::FontAwesomeFont().parent_path().string().c_str()));
    }
    void TearDown() override { VmxSetScreenDpi(96, 96); }

    // Draws item `index` into a fresh 200-pixel-wide row and returns its pixels.
    std::vector<std::uint32_t> DrawRow(CIconCombobox& combo, int index, bool selected, int height)
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, 200, height);
        HGDIOBJ old = SelectObject(dc, bitmap);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_COMBOBOX;
        item.CtlID = 277;
        item.itemID = UINT(index);
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = selected ? ODS_SELECTED : 0;
        item.hwndItem = combo.m_hWnd;
        item.hDC = dc;
        item.rcItem = {0, 0, 200, height};
        combo.DrawItem(&item);
        SelectObject(dc, old);
        std::vector<std::uint32_t> pixels(size_t(200 * height));
        GetBitmapBits(bitmap, LONG(pixels.size() * 4), pixels.data());
        DeleteObject(bitmap);
        DeleteDC(dc);
        for (auto& p : pixels)
            p &= 0xFFFFFF;
        return pixels;
    }
};

TEST_F(IconComboboxTest, GlyphInItsCellNameAfterItAndTheHighlight)
{
    for (Row r : {Row{96, 24, 2, 20, 24}, Row{120, 30, 3, 26, 30}}) {
        SCOPED_TRACE(r.dpi);
        VmxSetScreenDpi(r.dpi, r.dpi);
        HWND parent = CreateWindowExW(0, u"#32770", u"", WS_POPUP, 0, 0, 300, 300, nullptr, 0, nullptr);
        CWnd page; // hands WM_MEASUREITEM back to the list, as a page's object does
        page.Attach(parent);
        HWND list = CreateWindowExW(0, u"ComboBox", u"",
                                    WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS,
                                    0, 0, 200, 100, parent, 277, nullptr);
        CIconCombobox combo;
        ASSERT_TRUE(combo.SubclassWindow(list));
        combo.m_strIconLibrary = u"Font Awesome";
        combo.AddString(u"(none)");
        combo.AddString(u"star");
        EXPECT_EQ(combo.GetItemHeight(0), r.height);
        EXPECT_EQ(combo.GetItemHeight(1), r.height);

        const std::uint32_t window = 0xFFFFFF, highlight = 0x0078D7;
        for (bool selected : {false, true}) {
            SCOPED_TRACE(selected);
            std::uint32_t back = selected ? highlight : window;
            std::vector<std::uint32_t> star = DrawRow(combo, 1, selected, r.height);
            int glyphPixels = 0, textPixels = 0, stray = 0;
            for (int y = 0; y < r.height; ++y)
                for (int x = 0; x < 200; ++x) {
                    if (star[size_t(y * 200 + x)] == back)
                        continue;
                    if (x >= r.cellLeft && x < r.cellRight)
                        ++glyphPixels;
                    else if (x >= r.textLeft)
                        ++textPixels;
                    else
                        ++stray;
                }
            EXPECT_GT(glyphPixels, 20); // the star of U+F005
            EXPECT_GT(textPixels, 10);  // "star"
            EXPECT_EQ(stray, 0);
            EXPECT_EQ(star[0], back); // the row's corner shows the fill
            std::vector<std::uint32_t> none = DrawRow(combo, 0, selected, r.height);
            for (int y = 0; y < r.height; ++y)
                for (int x = 0; x < r.textLeft; ++x)
                    ASSERT_EQ(none[size_t(y * 200 + x)], back) << x << "," << y; // no glyph for "(none)"
        }
        combo.Detach();
        page.DestroyWindow();
    }
}

} // namespace
