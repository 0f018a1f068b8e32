// GDI+ bitmaps: the formats and pixels decoded from each kind of PNG, locks in place and
// converted, bitmaps over caller memory, palettes, and drawing one bitmap into another.
#include "gdi/GdiPlusBitmap.h"
#include "gdi/GdiPlusStartup.h"

#include "support/GdiPlusRunning.h"
#include "support/PngFixture.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// GDI+ running for one test.
class GdiPlusBitmapTest : public ::testing::Test {
protected:
    // Members are built in declaration order and destroyed in reverse, so GDI+ is already running
    // when m_dir is made and still runs while m_dir is removed. GoogleTest creates a fresh
    // fixture, and so a fresh pair, for each test.
    GdiPlusRunning m_gdiPlus;

    // Goes through a real file because the call under test takes a path. A failed decode is
    // recorded without ending the test and returns whatever the call left in the pointer, so
    // callers check it with ASSERT_NE before use. The caller disposes the bitmap. Another call
    // writes the same path again, even while an earlier bitmap is alive, as in the drawing test.
    GpBitmap* Decode(const std::string& bytes)
    {
        const std::string path = m_dir / "picture.png";
        WriteFile(path, bytes);
        GpBitmap* bitmap = nullptr;
        EXPECT_EQ(GdipCreateBitmapFromFile(CString::FromUtf8(path), &bitmap), Ok);
        return bitmap;
    }

    TempDir m_dir;
};

// Reads the whole bitmap, top row first, whatever its own format: the lock asks for 32bppARGB, so
// indexed and 24-bit pixels arrive already converted. A refused lock gives an empty vector, which
// then differs from any non-empty expectation.
std::vector<ARGB> PixelsAsArgb(GpBitmap* bitmap)
{
    UINT width = 0, height = 0;
    GdipGetImageWidth(reinterpret_cast<GpImage*>(bitmap), &width);
    GdipGetImageHeight(reinterpret_cast<GpImage*>(bitmap), &height);
    BitmapData data{};
    std::vector<ARGB> pixels;
    if (GdipBitmapLockBits(bitmap, nullptr, ImageLockModeRead, PixelFormat32bppARGB, &data) != Ok)
        return pixels;
    for (UINT y = 0; y < height; ++y) {
        // The cast keeps the product signed. UINT times INT would be computed unsigned, and a
        // negative stride would turn into a huge forward offset instead of a step back.
        const BYTE* row = static_cast<const BYTE*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride;
        for (UINT x = 0; x < width; ++x) {
            ARGB p;
            // Copying the bytes avoids reading an ARGB through a BYTE pointer. On a little-endian
            // machine the bytes B, G, R, A become 0xAARRGGBB.
            std::memcpy(&p, row + 4 * x, 4);
            pixels.push_back(p);
        }
    }
    GdipBitmapUnlockBits(bitmap, &data);
    return pixels;
}

// Asks for the size in bytes first, then fills a buffer of that size. On failure the result is
// empty and *flags keeps the caller's value, so a caller can tell that nothing was written.
std::vector<ARGB> Palette(GpBitmap* bitmap, UINT* flags)
{
    INT size = 0;
    GdipGetImagePaletteSize(reinterpret_cast<GpImage*>(bitmap), &size);
    std::vector<BYTE> buffer(static_cast<size_t>(size));
    auto* palette = reinterpret_cast<ColorPalette*>(buffer.data());
    if (GdipGetImagePalette(reinterpret_cast<GpImage*>(bitmap), palette, size) != Ok)
        return {};
    *flags = palette->Flags;
    // Entries continues past the end of the struct into the rest of the buffer, so Count, not the
    // declared array, bounds the copy.
    return std::vector<ARGB>(palette->Entries, palette->Entries + palette->Count);
}

png_color Rgb(int r, int g, int b)
{
    return png_color{png_byte(r), png_byte(g), png_byte(b)};
}

// One PNG and what it must become: format is the bitmap's own format, while pixels are the values
// after conversion to 32bppARGB.
struct DecodeCase {
    const char* name;
    PngSpec png;
    PixelFormat format;
    std::vector<ARGB> pixels; // 3 x 2, top row first
};

// Builds each case in its own block. The interlaced case copies its rows and pixels from cases[0],
// so the plain RGBA case has to stay first.
std::vector<DecodeCase> DecodeCases()
{
    std::vector<DecodeCase> cases;
    {
        DecodeCase c{"RGBA", {}, PixelFormat32bppARGB, {}};
        c.png = MakePng(3, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8);
        // Samples run R, G, B, A, while the expected values read A, R, G, B: 0, 255, 0, 128
        // becomes 0x8000FF00. Colour is not multiplied by alpha, so 0, 0, 255, 0 keeps its blue as
        // 0x000000FF.
        c.png.rows = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 1, 2, 3, 4, 250, 251, 252, 253, 9, 8, 7, 6};
        c.pixels = {0xFFFF0000, 0x8000FF00, 0x000000FF, 0x04010203, 0xFDFAFBFC, 0x06090807};
        cases.push_back(c);
    }
    {
        DecodeCase c{"RGBA interlaced", {}, PixelFormat32bppARGB, {}};
        c.png = cases[0].png;
        // Interlacing changes the order in which pixels are stored in the file, not the picture,
        // so the expected pixels are the same.
        c.png.interlace = true;
        c.pixels = cases[0].pixels;
        cases.push_back(c);
    }
    {
        DecodeCase c{"RGB", {}, PixelFormat24bppRGB, {}};
        c.png = MakePng(3, 2, PNG_COLOR_TYPE_RGB, 8);
        c.png.rows = {10, 20, 30, 40, 50, 60, 70, 80, 90, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        // A format without alpha reads back as opaque: 10, 20, 30 is 0A, 14, 1E under an alpha of
        // FF.
        c.pixels = {0xFF0A141E, 0xFF28323C, 0xFF46505A, 0xFF010203, 0xFF040506, 0xFF070809};
        cases.push_back(c);
    }
    {
        // 16-bit samples (given little-endian) keep their high byte.
        DecodeCase c{"RGB 16-bit", {}, PixelFormat24bppRGB, {}};
        c.png = MakePng(3, 2, PNG_COLOR_TYPE_RGB, 16);
        for (int i = 0; i < 18; ++i) {
            c.png.rows.push_back(std::uint8_t(0xFF - i)); // low byte: never seen
            // High bytes run 00, 10 up to F0 for samples 0 to 15, then 01 and 11 for samples 16
            // and 17, so the last pixel is F0, 01, 11. Since low bytes differ from high ones,
            // swapped bytes would show up in the result.
            c.png.rows.push_back(std::uint8_t(0x10 * (i % 16) + i / 16));
        }
        c.pixels = {0xFF001020, 0xFF304050, 0xFF607080, 0xFF90A0B0, 0xFFC0D0E0, 0xFFF00111};
        cases.push_back(c);
    }
    {
        DecodeCase c{"RGB with a transparent colour", {}, PixelFormat32bppARGB, {}};
        c.png = MakePng(3, 2, PNG_COLOR_TYPE_RGB, 8);
        c.png.rows = {1, 2, 3, 9, 9, 9, 1, 2, 3, 9, 9, 9, 0, 0, 0, 9, 9, 8};
        c.png.hasTransparentColour = true;
        // All three samples must match for a pixel to become transparent: 9, 9, 9 gets alpha 0 and
        // keeps its colour, while 9, 9, 8 stays opaque. That one colour is enough to move the
        // bitmap from 24bppRGB to 32bppARGB.
        c.png.transparentColour.red = 9, c.png.transparentColour.green = 9, c.png.transparentColour.blue = 9;
        c.pixels = {0xFF010203, 0x00090909, 0xFF010203, 0x00090909, 0xFF000000, 0xFF090908};
        cases.push_back(c);
    }
    {
        DecodeCase c{"palette of 8 bits with alpha", {}, PixelFormat8bppIndexed, {}};
        c.png = MakePng(3, 2, PNG_COLOR_TYPE_PALETTE, 8);
        c.png.palette = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255)};
        // The alpha list may be shorter than the palette: entry 0 gets 0x40, and entries 1 and 2
        // stay opaque.
        c.png.paletteAlpha = {0x40};
        c.png.rows = {0, 1, 2, 2, 1, 0};
        c.pixels = {0x40FF0000, 0xFF00FF00, 0xFF0000FF, 0xFF0000FF, 0xFF00FF00, 0x40FF0000};
        cases.push_back(c);
    }
    {
        DecodeCase c{"palette of 1 bit", {}, PixelFormat1bppIndexed, {}};
        c.png = MakePng(3, 2, PNG_COLOR_TYPE_PALETTE, 1);
        c.png.palette = {Rgb(1, 1, 1), Rgb(200, 100, 50)};
        // One byte per row with the leftmost pixel in the highest bit: 101 gives entries 1, 0, 1
        // and 010 gives 0, 1, 0. The low five bits are padding.
        c.png.rows = {0b10100000, 0b01000000};
        c.pixels = {0xFFC86432, 0xFF010101, 0xFFC86432, 0xFF010101, 0xFFC86432, 0xFF010101};
        cases.push_back(c);
    }
    {
        DecodeCase c{"palette of 2 bits", {}, PixelFormat4bppIndexed, {}};
        c.png = MakePng(3, 2, PNG_COLOR_TYPE_PALETTE, 2);
        c.png.palette = {Rgb(0, 0, 0), Rgb(1, 1, 1), Rgb(2, 2, 2), Rgb(3, 3, 3)};
        // Two bits per pixel from the top: the first row is 3, 2, 1 and the second 0, 1, 2. The
        // last two bits of each byte lie beyond the width of 3 and must not appear. GDI+ has no
        // 2-bit format, so the bitmap is 4bppIndexed.
        c.png.rows = {0b11100100, 0b00011011};
        c.pixels = {0xFF030303, 0xFF020202, 0xFF010101, 0xFF000000, 0xFF010101, 0xFF020202};
        cases.push_back(c);
    }
    {
        DecodeCase c{"palette of 4 bits", {}, PixelFormat4bppIndexed, {}};
        c.png = MakePng(3, 2, PNG_COLOR_TYPE_PALETTE, 4);
        for (int i = 0; i < 16; ++i)
            c.png.palette.push_back(Rgb(i * 16, 0, 255 - i));
        // Two bytes per row, high nibble first: F0 70 is entries 15, 0, 7 and 12 30 is entries 1,
        // 2, 3. Entry 7 is red 7 x 16 = 0x70 and blue 255 - 7 = 0xF8.
        c.png.rows = {0xF0, 0x70, 0x12, 0x30};
        c.pixels = {0xFFF000F0, 0xFF0000FF, 0xFF7000F8, 0xFF1000FE, 0xFF2000FD, 0xFF3000FC};
        cases.push_back(c);
    }
    {
        DecodeCase c{"grey of 8 bits", {}, PixelFormat8bppIndexed, {}};
        c.png = MakePng(3, 2, PNG_COLOR_TYPE_GRAY, 8);
        c.png.rows = {0, 127, 255, 1, 2, 254};
        c.pixels = {0xFF000000, 0xFF7F7F7F, 0xFFFFFFFF, 0xFF010101, 0xFF020202, 0xFFFEFEFE};
        cases.push_back(c);
    }
    {
        // 4-bit grey levels v become v x 17.
        DecodeCase c{"grey of 4 bits", {}, PixelFormat8bppIndexed, {}};
        c.png = MakePng(3, 2, PNG_COLOR_TYPE_GRAY, 4);
        // The nibbles are levels 0, 15, 8 and then 1, 2, 3; level 8 becomes 8 x 17 = 136 = 0x88.
        c.png.rows = {0x0F, 0x80, 0x12, 0x30};
        c.pixels = {0xFF000000, 0xFFFFFFFF, 0xFF888888, 0xFF111111, 0xFF222222, 0xFF333333};
        cases.push_back(c);
    }
    {
        DecodeCase c{"grey of 16 bits", {}, PixelFormat8bppIndexed, {}};
        c.png = MakePng(3, 2, PNG_COLOR_TYPE_GRAY, 16);
        // Low byte first, so the first sample is 0x00FF and the last 0x7FFF. They become 00 and
        // 7F: the low byte is cut off, not rounded up into the high one.
        c.png.rows = {0xFF, 0x00, 0x00, 0x80, 0x01, 0xFF, 0x00, 0x01, 0x00, 0x02, 0xFF, 0x7F};
        c.pixels = {0xFF000000, 0xFF808080, 0xFFFFFFFF, 0xFF010101, 0xFF020202, 0xFF7F7F7F};
        cases.push_back(c);
    }
    {
        DecodeCase c{"grey with alpha", {}, PixelFormat32bppARGB, {}};
        c.png = MakePng(3, 2, PNG_COLOR_TYPE_GRAY_ALPHA, 8);
        // Pairs of grey and alpha. GDI+ gets no grey format with alpha here, so the grey is spread
        // over three channels: 30, 128 becomes 0x801E1E1E, and 20, 0 keeps its grey under alpha 0.
        c.png.rows = {10, 255, 20, 0, 30, 128, 40, 1, 50, 2, 60, 3};
        c.pixels = {0xFF0A0A0A, 0x00141414, 0x801E1E1E, 0x01282828, 0x02323232, 0x033C3C3C};
        cases.push_back(c);
    }
    return cases;
}

TEST_F(GdiPlusBitmapTest, EachKindOfPngDecodesToItsFormatAndPixels)
{
    for (const DecodeCase& c : DecodeCases()) {
        SCOPED_TRACE(c.name);
        const std::string bytes = EncodePng(c.png);
        ASSERT_FALSE(bytes.empty());
        GpBitmap* bitmap = Decode(bytes);
        ASSERT_NE(bitmap, nullptr);
        auto* image = reinterpret_cast<GpImage*>(bitmap);
        PixelFormat format = 0;
        UINT width = 0, height = 0;
        EXPECT_EQ(GdipGetImagePixelFormat(image, &format), Ok);
        EXPECT_EQ(GdipGetImageWidth(image, &width), Ok);
        EXPECT_EQ(GdipGetImageHeight(image, &height), Ok);
        EXPECT_EQ(format, c.format);
        EXPECT_EQ(width, 3u);
        EXPECT_EQ(height, 2u);
        EXPECT_EQ(PixelsAsArgb(bitmap), c.pixels);
        GdipDisposeImage(image);
    }
}

TEST_F(GdiPlusBitmapTest, IndexedPngsKeepTheirIndicesAndPalette)
{
    struct Case {
        const char* name;
        PngSpec png;
        std::vector<BYTE> firstRow; // the locked row in the bitmap's own format
        std::vector<ARGB> palette;
        UINT flags;
    };
    PngSpec eight = MakePng(3, 1, PNG_COLOR_TYPE_PALETTE, 8);
    eight.palette = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255)};
    // Two alphas for three entries, so the expected palette ends with an opaque blue.
    eight.paletteAlpha = {0x40, 0x80};
    eight.rows = {2, 0, 1};
    PngSpec two = MakePng(3, 1, PNG_COLOR_TYPE_PALETTE, 2);
    two.palette = {Rgb(0, 0, 0), Rgb(1, 1, 1), Rgb(2, 2, 2), Rgb(3, 3, 3)};
    two.rows = {0b11100100};
    PngSpec grey = MakePng(3, 1, PNG_COLOR_TYPE_GRAY, 8);
    grey.rows = {5, 6, 7};
    std::vector<ARGB> ramp;
    // Multiplying by 0x010101 repeats the level in all three colour bytes: 5 becomes 0xFF050505.
    for (ARGB i = 0; i < 256; ++i)
        ramp.push_back(0xFF000000u | i * 0x010101u);
    // The 2-bit row 11 10 01 holds indices 3, 2, 1. Widened to four bits they pack as 0x32 and
    // 0x10, the last nibble being padding.
    const Case cases[] = {
        {"8 bits with alpha", eight, {2, 0, 1}, {0x40FF0000, 0x8000FF00, 0xFF0000FF}, PaletteFlagsHasAlpha},
        {"2 bits widened to 4", two, {0x32, 0x10}, {0xFF000000, 0xFF010101, 0xFF020202, 0xFF030303}, 0},
        {"grey ramp", grey, {5, 6, 7}, ramp, PaletteFlagsGrayScale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GpBitmap* bitmap = Decode(EncodePng(c.png));
        ASSERT_NE(bitmap, nullptr);
        PixelFormat format = 0;
        GdipGetImagePixelFormat(reinterpret_cast<GpImage*>(bitmap), &format);
        BitmapData data{};
        // Locking in the bitmap's own format shows the raw indices; any other format would show
        // colours looked up in the palette.
        ASSERT_EQ(GdipBitmapLockBits(bitmap, nullptr, ImageLockModeRead, format, &data), Ok);
        const BYTE* row = static_cast<const BYTE*>(data.Scan0);
        EXPECT_EQ(std::vector<BYTE>(row, row + c.firstRow.size()), c.firstRow);
        // Rows are padded to a multiple of 4 bytes: three 8-bit indices take 3 bytes and three
        // 4-bit ones take 2, and both round up to 4.
        EXPECT_EQ(data.Stride, 4);
        GdipBitmapUnlockBits(bitmap, &data);
        // No case expects 99, so flags left unwritten by a failed palette query would be noticed.
        UINT flags = 99;
        EXPECT_EQ(Palette(bitmap, &flags), c.palette);
        EXPECT_EQ(flags, c.flags);
        INT size = 0;
        GdipGetImagePaletteSize(reinterpret_cast<GpImage*>(bitmap), &size);
        // The size is in bytes: 4 each for Flags and Count, then 4 per entry, which makes 20 for
        // three entries and 1032 for the grey ramp.
        EXPECT_EQ(size, INT(8 + 4 * c.palette.size()));
        GdipDisposeImage(reinterpret_cast<GpImage*>(bitmap));
    }
}

TEST_F(GdiPlusBitmapTest, FileErrorsAreReportedAndNoBitmapIsMade)
{
    const std::string text = m_dir / "text.png";
    // This file exists but holds no picture, so its status must differ from that of a missing
    // file.
    WriteFile(text, "not a picture at all");
    struct Case {
        std::string path;
        GpStatus status;
    } cases[] = {{m_dir / "missing.png", FileNotFound}, {text, UnknownImageFormat}};
    for (const Case& c : cases) {
        // Starting from a non-null value proves that a failing call clears the pointer itself.
        GpBitmap* bitmap = reinterpret_cast<GpBitmap*>(1);
        EXPECT_EQ(GdipCreateBitmapFromFile(CString::FromUtf8(c.path), &bitmap), c.status) << c.path;
        EXPECT_EQ(bitmap, nullptr);
    }
}

// Uses plain TEST because the fixture would start GDI+. The first assertion stops the test if a
// startup from elsewhere is still running, as the refusal below would then not occur.
TEST(GdiPlusBitmapWithoutStartup, DecodingNeedsARunningStartup)
{
    ASSERT_FALSE(vmx::gdiplus::IsStarted());
    TempDir dir;
    PngSpec spec = MakePng(1, 1, PNG_COLOR_TYPE_GRAY, 8);
    // The PNG is a complete one-pixel picture, so the missing startup is what the call has to
    // refuse.
    spec.rows = {7};
    WriteFile(dir / "a.png", EncodePng(spec));
    GpBitmap* bitmap = nullptr;
    EXPECT_EQ(GdipCreateBitmapFromFile(dir.Wide("a.png"), &bitmap), GdiplusNotInitialized);
    EXPECT_EQ(bitmap, nullptr);
}

TEST_F(GdiPlusBitmapTest, LocksInPlaceAndConvertedWriteBack)
{
    PngSpec spec = MakePng(2, 2, PNG_COLOR_TYPE_RGB, 8);
    spec.rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    GpBitmap* bitmap = Decode(EncodePng(spec));
    ASSERT_NE(bitmap, nullptr);

    // In place: the bitmap's own 24-bit rows, stride rounded up to 8 bytes.
    BitmapData own{};
    ASSERT_EQ(GdipBitmapLockBits(bitmap, nullptr, ImageLockModeRead | ImageLockModeWrite, PixelFormat24bppRGB, &own),
              Ok);
    EXPECT_EQ(own.Stride, 8);
    BYTE* row1 = static_cast<BYTE*>(own.Scan0) + own.Stride;
    // 24bppRGB stores blue first. The second row starts with red 7, green 8, blue 9, so byte 0 is
    // 9 and byte 2 is 7.
    EXPECT_EQ(row1[0], 9); // blue of (0, 1)
    EXPECT_EQ(row1[2], 7); // red of (0, 1)
    row1[3] = 0xEE;        // blue of (1, 1)
    BitmapData second{};
    // One lock at a time: a second is refused even for reading and in the same format. The unlock
    // below ends the first lock, and repeating it is refused in the same way.
    EXPECT_EQ(GdipBitmapLockBits(bitmap, nullptr, ImageLockModeRead, PixelFormat24bppRGB, &second), WrongState);
    ASSERT_EQ(GdipBitmapUnlockBits(bitmap, &own), Ok);
    EXPECT_EQ(GdipBitmapUnlockBits(bitmap, &own), WrongState);

    // Converted: one pixel of a rectangle in 32bppARGB, written back as 24 bits.
    GpRect rect{1, 0, 1, 2};
    BitmapData argb{};
    ASSERT_EQ(GdipBitmapLockBits(bitmap, &rect, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppARGB, &argb),
              Ok);
    EXPECT_EQ(argb.Width, 1u);
    EXPECT_EQ(argb.Height, 2u);
    EXPECT_EQ(argb.Stride, 4);
    ARGB pixel;
    // One stride down is pixel (1, 1): red 10, green 11 and the blue 0xEE stored through the
    // earlier lock.
    std::memcpy(&pixel, static_cast<BYTE*>(argb.Scan0) + argb.Stride, 4);
    EXPECT_EQ(pixel, 0xFF0A0BEEu) << "the write through the in-place lock shows";
    const ARGB written = 0xFF112233;
    // Changes the first locked pixel, (1, 0). A converted lock works on a separate buffer that is
    // stored back at the unlock, so the bitmap is read again after that.
    std::memcpy(argb.Scan0, &written, 4);
    ASSERT_EQ(GdipBitmapUnlockBits(bitmap, &argb), Ok);
    EXPECT_EQ(PixelsAsArgb(bitmap), (std::vector<ARGB>{0xFF010203, 0xFF112233, 0xFF070809, 0xFF0A0BEE}));

    // In order: a right edge at x = 3 in a bitmap 2 wide, a negative top, a width of zero, and a
    // first row below the last one. The bitmap is unlocked by now, so the status is
    // InvalidParameter and not WrongState.
    const GpRect outside[] = {{1, 0, 2, 1}, {0, -1, 1, 1}, {0, 0, 0, 1}, {0, 2, 1, 1}};
    for (const GpRect& r : outside)
        EXPECT_EQ(GdipBitmapLockBits(bitmap, &r, ImageLockModeRead, PixelFormat24bppRGB, &own), InvalidParameter)
            << r.X << "," << r.Y << " " << r.Width << "x" << r.Height;
    GdipDisposeImage(reinterpret_cast<GpImage*>(bitmap));
}

TEST_F(GdiPlusBitmapTest, AnIndexedBitmapIsReadConvertedButNeverWrittenConverted)
{
    PngSpec spec = MakePng(2, 1, PNG_COLOR_TYPE_PALETTE, 8);
    spec.palette = {Rgb(1, 2, 3), Rgb(4, 5, 6)};
    spec.rows = {1, 0};
    GpBitmap* bitmap = Decode(EncodePng(spec));
    ASSERT_NE(bitmap, nullptr);
    BitmapData data{};
    // Writing back would mean finding a palette index for an arbitrary colour, so the lock is
    // refused at once rather than at the unlock.
    EXPECT_EQ(GdipBitmapLockBits(bitmap, nullptr, ImageLockModeWrite, PixelFormat32bppARGB, &data), InvalidParameter);
    GpGraphics* graphics = nullptr;
    EXPECT_NE(GdipGetImageGraphicsContext(reinterpret_cast<GpImage*>(bitmap), &graphics), Ok);
    EXPECT_EQ(graphics, nullptr);
    // Read after the refusals, so this also shows they changed nothing: indices 1, 0 give the
    // second colour and then the first.
    EXPECT_EQ(PixelsAsArgb(bitmap), (std::vector<ARGB>{0xFF040506, 0xFF010203}));
    GdipDisposeImage(reinterpret_cast<GpImage*>(bitmap));
}

TEST_F(GdiPlusBitmapTest, DrawingIntoBottomUpCallerMemoryBlendsAndConverts)
{
    // A 3 x 2 target of 32bppRGB over caller memory laid out bottom-up: the top row is the
    // second row in memory and the stride is negative.
    std::vector<std::uint32_t> memory(6, 0x000000FF); // blue, bytes FF 00 00 00
    // Elements 3 to 5 are the top row and 0 to 2 the bottom one. Scan0 has to point at the top
    // row, and a stride of -12, three pixels of 4 bytes, leads back to the start of the memory.
    BYTE* top = reinterpret_cast<BYTE*>(memory.data() + 3);
    GpBitmap* target = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(3, 2, -12, PixelFormat32bppRGB, top, &target), Ok);

    PngSpec spec = MakePng(2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8);
    spec.rows = {255, 0, 0, 128, 0, 255, 0, 0};
    GpBitmap* source = Decode(EncodePng(spec));
    ASSERT_NE(source, nullptr);

    GpGraphics* graphics = nullptr;
    ASSERT_EQ(GdipGetImageGraphicsContext(reinterpret_cast<GpImage*>(target), &graphics), Ok);
    // Drawn at (2, 0): only its first pixel lands, at the right end of the top row.
    EXPECT_EQ(GdipDrawImageI(graphics, reinterpret_cast<GpImage*>(source), 2, 0), Ok);
    // At (-1, 1) the red pixel falls off the left edge and the transparent green lands on (0, 1),
    // which is memory[0].
    EXPECT_EQ(GdipDrawImageI(graphics, reinterpret_cast<GpImage*>(source), -1, 1), Ok);
    GdipDeleteGraphics(graphics);

    // Red at alpha 128 over blue: red 255 x 128/255 = 128, blue 255 x 127/255 = 127; the
    // fully transparent green leaves the target as it was. 32bppRGB writes 0xFF in byte 3.
    const std::uint32_t blended = 0xFF80007F, blue = 0x000000FF;
    // The blended pixel is the right end of the top row, memory[5]. The other five keep 0 in byte
    // 3, including the one under the transparent green, so a pixel with alpha 0 is not written at
    // all.
    EXPECT_EQ(memory, (std::vector<std::uint32_t>{blue, blue, blue, blue, blue, blended}));

    // A 24-bit target converts an indexed source through its palette.
    PngSpec indexed = MakePng(2, 1, PNG_COLOR_TYPE_PALETTE, 8);
    indexed.palette = {Rgb(10, 20, 30), Rgb(40, 50, 60)};
    indexed.rows = {1, 0};
    GpBitmap* paletted = Decode(EncodePng(indexed));
    ASSERT_NE(paletted, nullptr);
    GpBitmap* rgb = nullptr;
    // With a null scan0 and a stride of 0 the bitmap gets memory of its own instead of the
    // caller's.
    ASSERT_EQ(GdipCreateBitmapFromScan0(2, 1, 0, PixelFormat24bppRGB, nullptr, &rgb), Ok);
    ASSERT_EQ(GdipGetImageGraphicsContext(reinterpret_cast<GpImage*>(rgb), &graphics), Ok);
    EXPECT_EQ(GdipDrawImageI(graphics, reinterpret_cast<GpImage*>(paletted), 0, 0), Ok);
    GdipDeleteGraphics(graphics);
    EXPECT_EQ(PixelsAsArgb(rgb), (std::vector<ARGB>{0xFF28323C, 0xFF0A141E}));

    for (GpBitmap* b : {target, source, paletted, rgb})
        GdipDisposeImage(reinterpret_cast<GpImage*>(b));
}

TEST_F(GdiPlusBitmapTest, BitmapsOverCallerMemoryCheckTheirStrideAndFormat)
{
    std::vector<BYTE> memory(64);
    // Three 32-bit pixels need 12 bytes, so 8 is too short. Three 24-bit pixels need 9, yet 10 is
    // refused too because a stride must be a multiple of 4. The sign of the stride does not matter
    // for these checks.
    struct Case {
        INT width, height, stride;
        PixelFormat format;
        GpStatus status;
    } cases[] = {
        {3, 2, 12, PixelFormat32bppARGB, Ok},
        {3, 2, -12, PixelFormat32bppARGB, Ok},
        {3, 2, 8, PixelFormat32bppARGB, InvalidParameter},
        {3, 2, 10, PixelFormat24bppRGB, InvalidParameter},
        {3, 2, 12, PixelFormat24bppRGB, Ok},
        {0, 2, 12, PixelFormat24bppRGB, InvalidParameter},
        {3, 2, 12, 0x0010300C /* 48 bits */, InvalidParameter},
    };
    for (const Case& c : cases) {
        GpBitmap* bitmap = nullptr;
        // For a negative stride the rows run downwards in memory: the top row starts at byte 32
        // and the second at 20, both inside the 64 bytes.
        BYTE* scan0 = c.stride < 0 ? memory.data() + 32 : memory.data();
        EXPECT_EQ(GdipCreateBitmapFromScan0(c.width, c.height, c.stride, c.format, scan0, &bitmap), c.status)
            << c.width << "x" << c.height << " stride " << c.stride;
        if (bitmap)
            GdipDisposeImage(reinterpret_cast<GpImage*>(bitmap));
    }
}

TEST_F(GdiPlusBitmapTest, APaletteIsSetWithinTheFormatsSizeAndASmallBufferIsRefused)
{
    GpBitmap* bitmap = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(4, 1, 0, PixelFormat1bppIndexed, nullptr, &bitmap), Ok);
    auto* image = reinterpret_cast<GpImage*>(bitmap);
    UINT flags = 0;
    // A new 1-bit bitmap already has a palette, black and then white, before one is set.
    EXPECT_EQ(Palette(bitmap, &flags), (std::vector<ARGB>{0xFF000000, 0xFFFFFFFF}));

    // Room for the 8-byte header and three entries, one more than 1 bit can index. The same buffer
    // is used again below with Count lowered to 2.
    std::vector<BYTE> buffer(8 + 4 * 3);
    auto* palette = reinterpret_cast<ColorPalette*>(buffer.data());
    palette->Flags = 0;
    palette->Count = 3;
    EXPECT_EQ(GdipSetImagePalette(image, palette), InvalidParameter) << "3 entries for 1 bit";
    palette->Count = 2;
    palette->Entries[0] = 0xFF102030;
    palette->Entries[1] = 0x80405060;
    EXPECT_EQ(GdipSetImagePalette(image, palette), Ok);
    EXPECT_EQ(Palette(bitmap, &flags), (std::vector<ARGB>{0xFF102030, 0x80405060}));
    // 12 bytes hold the header and one entry, but two entries need 16.
    EXPECT_EQ(GdipGetImagePalette(image, palette, 8 + 4), InvalidParameter);

    GpBitmap* direct = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(4, 1, 0, PixelFormat24bppRGB, nullptr, &direct), Ok);
    // The palette is the one accepted above, so the refusal comes from the bitmap having a format
    // without a palette.
    EXPECT_EQ(GdipSetImagePalette(reinterpret_cast<GpImage*>(direct), palette), InvalidParameter);
    EXPECT_EQ(Palette(direct, &flags), std::vector<ARGB>{});
    GdipDisposeImage(image);
    GdipDisposeImage(reinterpret_cast<GpImage*>(direct));
}

} // namespace
