// CImage: the DIB section each kind of PNG becomes, drawing with and without alpha, the memory
// DC of nested GetDC calls, and the four-slot cache of idle DCs.
#include "Image.h"

#include "gdi/Dc.h"
#include "gdi/Dib.h"

#include "support/Canvas.h"
#include "support/PngFixture.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

png_color Rgb(int r, int g, int b)
{
    return png_color{png_byte(r), png_byte(g), png_byte(b)};
}

// Empties the DC cache so that a test sees only the contexts it makes.
void DrainCache()
{
    for (std::atomic<HDC>& slot : CImage::s_dcCache.m_slots)
        if (HDC dc = slot.exchange(nullptr))
            DeleteDC(dc);
}

class ImageTest : public ::testing::Test {
protected:
    CString Write(const std::string& name, const PngSpec& spec)
    {
        const std::string bytes = EncodePng(spec);
        EXPECT_FALSE(bytes.empty());
        WriteFile(m_dir / name, bytes);
        return m_dir.Wide(name);
    }
    TempDir m_dir;
};

TEST_F(ImageTest, MembersAfterLoadingEachKindOfPng)
{
    PngSpec rgba = MakePng(3, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8);
    rgba.rows = {255, 0, 0, 128, 0, 255, 0, 255, 0, 0, 255, 0, 10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 51};
    PngSpec rgb = MakePng(3, 2, PNG_COLOR_TYPE_RGB, 8);
    rgb.rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    PngSpec indexed = MakePng(3, 2, PNG_COLOR_TYPE_PALETTE, 8);
    indexed.palette = {Rgb(200, 10, 20), Rgb(30, 40, 250)};
    indexed.rows = {1, 0, 1, 0, 0, 1};
    struct Case {
        const char* name;
        PngSpec png;
        int bits;
        BOOL alpha;
        int pitch;
        std::vector<BYTE> topRow; // the bytes at m_pBits
    } cases[] = {
        // Colours premultiplied by alpha for AlphaBlend: red at 128 keeps 128 of its 255.
        {"32-bit with alpha", rgba, 32, TRUE, -12, {0, 0, 128, 128, 0, 255, 0, 255, 0, 0, 0, 0}},
        // 3 x 3 bytes of each row; the filler bytes up to 12 are not copied.
        {"24-bit", rgb, 24, FALSE, -12, {3, 2, 1, 6, 5, 4, 9, 8, 7}},
        {"paletted", indexed, 8, FALSE, -4, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImage image;
        ASSERT_EQ(image.Load(Write("a.png", c.png)), S_OK);
        EXPECT_FALSE(image.IsNull());
        EXPECT_EQ(image.GetWidth(), 3);
        EXPECT_EQ(image.GetHeight(), 2);
        EXPECT_EQ(image.m_nPitch, c.pitch);
        EXPECT_EQ(image.m_bAlpha, c.alpha);
        DIBSECTION ds{};
        ASSERT_EQ(GetObjectW(image.m_hBitmap, int(sizeof ds), &ds), int(sizeof ds));
        EXPECT_EQ(ds.dsBmih.biBitCount, c.bits);
        EXPECT_EQ(ds.dsBmih.biHeight, 2) << "bottom-up";
        // The top row is the last row in memory.
        EXPECT_EQ(image.m_pBits, static_cast<BYTE*>(ds.dsBm.bmBits) + (2 - 1) * -c.pitch);
        EXPECT_EQ(std::vector<BYTE>(image.m_pBits, image.m_pBits + c.topRow.size()), c.topRow);
        EXPECT_EQ(image.m_hMemDC, nullptr);
        EXPECT_EQ(image.m_nMemDCUses, 0);
    }

    // The paletted image's colour table is the PNG's palette, the fourth byte 0.
    CImage image;
    ASSERT_EQ(image.Load(Write("p.png", indexed)), S_OK);
    RGBQUAD table[3]{};
    EXPECT_EQ(GetDIBColorTable(image.GetDC(), 0, 3, table), 3u);
    image.ReleaseDC();
    EXPECT_EQ((std::vector<int>{table[0].rgbRed, table[0].rgbGreen, table[0].rgbBlue, table[1].rgbRed,
                                table[1].rgbGreen, table[1].rgbBlue, table[2].rgbRed}),
              (std::vector<int>{200, 10, 20, 30, 40, 250, 0}));

    image.Destroy();
    EXPECT_TRUE(image.IsNull());
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_EQ(image.m_pBits, nullptr);
    EXPECT_EQ(image.m_nPitch, 0);
}

TEST_F(ImageTest, DrawingBlendsAlphaAndCopiesTheRest)
{
    // Half-transparent red, opaque green, fully transparent blue over a blue-grey background:
    // the straight colour blended by its alpha (128: 128 of red over 127/255 of the ground).
    PngSpec rgba = MakePng(3, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8);
    rgba.rows = {255, 0, 0, 128, 0, 255, 0, 255, 0, 0, 255, 0};
    CImage alpha;
    ASSERT_EQ(alpha.Load(Write("rgba.png", rgba)), S_OK);
    Canvas canvas(3, 1, RGB(0, 100, 200));
    EXPECT_TRUE(alpha.Draw(canvas.dc, RECT{0, 0, 3, 1}));
    // Red 255 x 128/255 = 128; green 100 x 127/255 = 49.8 -> 50; blue 200 x 127/255 = 99.6 -> 100.
    EXPECT_EQ(canvas.At(0, 0), RGB(128, 50, 100));
    EXPECT_EQ(canvas.At(1, 0), RGB(0, 255, 0));
    EXPECT_EQ(canvas.At(2, 0), RGB(0, 100, 200));

    // A 24-bit image is copied, here its right half stretched to twice its size.
    PngSpec rgb = MakePng(2, 1, PNG_COLOR_TYPE_RGB, 8);
    rgb.rows = {1, 2, 3, 4, 5, 6};
    CImage plain;
    ASSERT_EQ(plain.Load(Write("rgb.png", rgb)), S_OK);
    Canvas wide(3, 2, RGB(9, 9, 9));
    EXPECT_TRUE(plain.Draw(wide.dc, RECT{1, 0, 3, 2}, RECT{1, 0, 2, 1}));
    EXPECT_EQ(wide.Pixels(), (std::vector<std::uint32_t>{0x090909, 0x040506, 0x040506, 0x090909, 0x040506, 0x040506}));

    CImage empty;
    EXPECT_FALSE(empty.Draw(wide.dc, RECT{0, 0, 1, 1}));
}

TEST_F(ImageTest, LoadFailuresLeaveTheImageEmpty)
{
    PngSpec rgb = MakePng(1, 1, PNG_COLOR_TYPE_RGB, 8);
    rgb.rows = {1, 2, 3};
    const CString good = Write("good.png", rgb);
    WriteFile(m_dir / "bad.png", "\x89PNG\r\n\x1a\n and then nothing");
    CImage image;
    ASSERT_EQ(image.Load(good), S_OK);
    EXPECT_EQ(image.Load(m_dir.Wide("bad.png")), E_FAIL);
    EXPECT_TRUE(image.IsNull()) << "a failed load destroys what was held";
    EXPECT_EQ(image.Load(m_dir.Wide("missing.png")), E_FAIL);
    EXPECT_TRUE(image.IsNull());
}

TEST_F(ImageTest, NestedGetDcSharesOneContextUntilTheLastRelease)
{
    DrainCache();
    PngSpec rgb = MakePng(1, 1, PNG_COLOR_TYPE_RGB, 8);
    rgb.rows = {1, 2, 3};
    CImage image;
    ASSERT_EQ(image.Load(Write("a.png", rgb)), S_OK);
    const int before = VmxLiveDcCount();
    HDC outer = image.GetDC();
    HDC inner = image.GetDC();
    EXPECT_EQ(inner, outer);
    EXPECT_EQ(image.m_nMemDCUses, 2);
    EXPECT_EQ(GetCurrentObject(outer, OBJ_BITMAP), image.m_hBitmap);
    EXPECT_EQ(VmxLiveDcCount(), before + 1);
    image.ReleaseDC();
    EXPECT_EQ(image.m_hMemDC, outer) << "still in use";
    EXPECT_EQ(CImage::s_dcCache.m_slots[0].load(), nullptr);
    image.ReleaseDC();
    EXPECT_EQ(image.m_hMemDC, nullptr);
    EXPECT_EQ(CImage::s_dcCache.m_slots[0].load(), outer) << "handed to the cache";
    EXPECT_NE(GetCurrentObject(outer, OBJ_BITMAP), image.m_hBitmap) << "the image's bitmap is deselected";
    EXPECT_EQ(image.GetDC(), outer) << "taken back from the cache";
    EXPECT_EQ(CImage::s_dcCache.m_slots[0].load(), nullptr);
    image.ReleaseDC();
    DrainCache();
}

TEST_F(ImageTest, FiveReleasesKeepFourCachedContexts)
{
    DrainCache();
    PngSpec rgb = MakePng(1, 1, PNG_COLOR_TYPE_RGB, 8);
    rgb.rows = {1, 2, 3};
    const CString file = Write("a.png", rgb);
    CImage images[5];
    HDC dcs[5];
    const int before = VmxLiveDcCount();
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(images[i].Load(file), S_OK);
        dcs[i] = images[i].GetDC();
    }
    EXPECT_EQ(VmxLiveDcCount(), before + 5) << "an empty cache: each image makes its own";
    for (int i = 0; i < 5; ++i)
        images[i].ReleaseDC();
    // Newest first: 5, 4, 3, 2; the first one, pushed out of slot 3, is deleted.
    const HDC expected[4] = {dcs[4], dcs[3], dcs[2], dcs[1]};
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(CImage::s_dcCache.m_slots[slot].load(), expected[slot]) << slot;
    EXPECT_EQ(VmxLiveDcCount(), before + 4);
    EXPECT_EQ(GetDeviceCaps(dcs[0], LOGPIXELSX), 0) << "deleted";
    DrainCache();
    EXPECT_EQ(VmxLiveDcCount(), before);
}

} // namespace
