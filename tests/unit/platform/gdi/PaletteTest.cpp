// Logical palettes on the true-colour surfaces: a palette keeps its entries, a DC reports no
// palette device, selecting and realising change no pixel, and a palette-relative colour paints
// as the colour itself.
#include "support/Canvas.h"

#include "gdi/Palette.h"

#include <gtest/gtest.h>

namespace {

std::vector<BYTE> ThreeEntries()
{
    std::vector<BYTE> bytes(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
    auto* p = reinterpret_cast<LOGPALETTE*>(bytes.data());
    p->palVersion = 0x300;
    p->palNumEntries = 3;
    p->palPalEntry[0] = {255, 0, 0, 0};
    p->palPalEntry[1] = {0, 128, 0, 0};
    p->palPalEntry[2] = {1, 2, 3, PC_NOCOLLAPSE};
    return bytes;
}

TEST(PaletteTest, APaletteKeepsItsEntries)
{
    std::vector<BYTE> bytes = ThreeEntries();
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(reinterpret_cast<LOGPALETTE*>(bytes.data())));
    EXPECT_EQ(palette.GetPaletteEntries(0, 0, nullptr), 3u);
    PALETTEENTRY got[4] = {};
    EXPECT_EQ(palette.GetPaletteEntries(1, 4, got), 2u) << "from entry 1 to the end";
    EXPECT_EQ(got[0].peGreen, 128);
    EXPECT_EQ(got[1].peBlue, 3);
    EXPECT_EQ(got[1].peFlags, PC_NOCOLLAPSE);
    EXPECT_EQ(palette.GetPaletteEntries(3, 1, got), 0u);
    WORD count = 0;
    EXPECT_EQ(GetObjectW(palette.m_hObject, sizeof(count), &count), int(sizeof(count)));
    EXPECT_EQ(count, 3);

    auto* p = reinterpret_cast<LOGPALETTE*>(bytes.data());
    p->palNumEntries = 0;
    EXPECT_EQ(CreatePalette(p), nullptr);
    EXPECT_EQ(CreatePalette(nullptr), nullptr);
}

// A palette-aware painter asks RASTERCAPS, selects and realises its palette, paints with
// palette-relative colours and puts the old palette back.
TEST(PaletteTest, OnATrueColourSurfaceAPaletteChangesNoPixel)
{
    std::vector<BYTE> bytes = ThreeEntries();
    HPALETTE palette = CreatePalette(reinterpret_cast<LOGPALETTE*>(bytes.data()));
    ASSERT_NE(palette, nullptr);
    Canvas canvas(4, 2);
    EXPECT_EQ(GetDeviceCaps(canvas.dc, RASTERCAPS) & RC_PALETTE, 0);
    HPALETTE standard = SelectPalette(canvas.dc, palette, FALSE);
    ASSERT_NE(standard, nullptr) << "the default palette was selected";
    EXPECT_EQ(RealizePalette(canvas.dc), 0u) << "nothing to map on a true-colour surface";
    // A colour that is in no entry paints as itself, not as the nearest entry.
    HBRUSH brush = CreateSolidBrush(PALETTERGB(10, 200, 30));
    RECT left{0, 0, 2, 2};
    FillRect(canvas.dc, &left, brush);
    DeleteObject(brush);
    EXPECT_EQ(canvas.At(0, 0), RGB(10, 200, 30));
    EXPECT_EQ(canvas.At(2, 0), RGB(255, 255, 255));
    EXPECT_EQ(SelectPalette(canvas.dc, standard, FALSE), palette);
    EXPECT_EQ(SelectPalette(canvas.dc, standard, FALSE), standard);
    EXPECT_EQ(SelectPalette(nullptr, palette, FALSE), nullptr);
    EXPECT_TRUE(DeleteObject(palette));
}

} // namespace
