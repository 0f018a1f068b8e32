/*
 * Feeds small hand-written pictures through bitmap decoding, image lists and bitmap files, and
 * compares the pixels that come back with literal vectors. Dib builds the input as header, colour
 * table and padded rows in memory. PixelsOf reads a handle back as one 32-bit value per pixel, so
 * decoders of different depths are checked against the same form. The bitmap handles returned by
 * the DIB decoder are deleted by the tests that obtained them, after the last read of their
 * pixels.
 */
#include "gdi/Bitmap.h"
#include "gdi/BitmapFile.h"
#include "gdi/ImageList.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Packed DIB bytes: header, colour table, rows as given (already padded).
std::vector<BYTE> Dib(int width, int height, int bpp, const std::vector<std::uint32_t>& palette,
                      const std::vector<BYTE>& bits)
{
    // Fields not set below stay zero, among them biCompression, where 0 means uncompressed rows.
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = WORD(bpp);
    // The table's real length. For 8 bits a value of 0 would mean 256 entries, and the rows would
    // be looked for 1024 bytes after the header instead of 8.
    h.biClrUsed = DWORD(palette.size());
    std::vector<BYTE> out(sizeof h + palette.size() * 4);
    std::memcpy(out.data(), &h, sizeof h);
    if (!palette.empty())
        std::memcpy(out.data() + sizeof h, palette.data(), palette.size() * 4);
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

std::vector<std::uint32_t> PixelsOf(HBITMAP bitmap)
{
    BITMAP info{};
    // A handle that is no bitmap gives an empty vector, so the caller's comparison fails instead
    // of reading stale sizes.
    if (!GetObjectW(bitmap, sizeof info, &info))
        return {};
    std::vector<std::uint32_t> px(size_t(info.bmWidth * info.bmHeight));
    // The count is in bytes, 4 for a pixel: a 2 x 2 bitmap asks for 16.
    GetBitmapBits(bitmap, LONG(px.size() * 4), px.data());
    return px;
}

TEST(BitmapTest, DibsOfEachDepthDecodeToTopDownPixels)
{
    // Rows are padded to 4 bytes: two 24-bit pixels take 6 bytes plus 2, two 8-bit ones 2 plus 2.
    // In the 1-bit case the leftmost pixel is the highest bit, so 0x80 is white, black for the
    // bottom row and 0x40 is black, white for the top.
    struct Case {
        const char* name;
        std::vector<BYTE> dib;
        std::vector<std::uint32_t> pixels; // 2 x 2, top row first
    } cases[] = {
        {"24 bits, bottom-up",
         // The bottom row comes first; each pixel is stored blue, green, red.
         Dib(2, 2, 24, {}, {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0, 0, 0xFF, 0x00, 0x00, 1, 2, 3, 0, 0}),
         {0x0000FF, 0x030201, 0xFF0000, 0x00FF00}},
        {"8 bits with a colour table",
         Dib(2, 2, 8, {0x112233, 0x445566}, {1, 0, 0, 0, 0, 1, 0, 0}),
         {0x112233, 0x445566, 0x445566, 0x112233}},
        {"1 bit",
         Dib(2, 2, 1, {0x000000, 0xFFFFFF}, {0x80, 0, 0, 0, 0x40, 0, 0, 0}),
         {0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000}},
    };
    for (const Case& c : cases) {
        HBITMAP bitmap = VmxBitmapFromDib(c.dib.data(), c.dib.size());
        // Stops here on failure, as the lines below read and delete the handle.
        ASSERT_NE(bitmap, nullptr) << c.name;
        BITMAP info{};
        EXPECT_EQ(GetObjectW(bitmap, sizeof info, &info), int(sizeof info));
        EXPECT_EQ(info.bmWidth, 2);
        EXPECT_EQ(info.bmHeight, 2);
        EXPECT_EQ(PixelsOf(bitmap), c.pixels) << c.name;
        EXPECT_TRUE(DeleteObject(bitmap));
        EXPECT_FALSE(DeleteObject(bitmap)) << "a handle is deleted once";
    }
}

TEST(BitmapTest, BytesThatAreNoReadableDibGiveNull)
{
    // Two rows of 6 bytes padded to 8 make the 16 bytes of pixel data.
    std::vector<BYTE> good = Dib(2, 2, 24, {}, std::vector<BYTE>(16, 0));
    // Works on a copy, so that a change made for one check does not reach the next.
    auto broken = [&](auto change) {
        std::vector<BYTE> dib = good;
        change(dib);
        return VmxBitmapFromDib(dib.data(), dib.size());
    };
    auto header = [](std::vector<BYTE>& d) { return reinterpret_cast<BITMAPINFOHEADER*>(d.data()); };
    EXPECT_EQ(broken([](std::vector<BYTE>& d) { d.resize(d.size() - 1); }), nullptr) << "truncated bits";
    EXPECT_EQ(broken([&](std::vector<BYTE>& d) { header(d)->biBitCount = 16; }), nullptr);
    EXPECT_EQ(broken([&](std::vector<BYTE>& d) { header(d)->biCompression = 1; }), nullptr);
    EXPECT_EQ(broken([&](std::vector<BYTE>& d) { header(d)->biWidth = 0; }), nullptr);
    EXPECT_EQ(broken([&](std::vector<BYTE>& d) { header(d)->biHeight = 70000; }), nullptr);
    EXPECT_EQ(broken([&](std::vector<BYTE>& d) { header(d)->biSize = 1000; }), nullptr);
    // Ten bytes end inside the 40-byte header, so its later fields must not be read.
    EXPECT_EQ(VmxBitmapFromDib(good.data(), 10), nullptr);
    EXPECT_EQ(VmxBitmapFromDib(nullptr, 100), nullptr);
    EXPECT_EQ(GetObjectW(nullptr, sizeof(BITMAP), nullptr), 0);
    // The address of a local stands for a handle that GDI did not create; both calls have to
    // refuse it.
    int notABitmap = 0;
    EXPECT_EQ(GetBitmapBits(reinterpret_cast<HBITMAP>(&notABitmap), 4, &notABitmap), 0);
    EXPECT_FALSE(DeleteObject(&notABitmap));
}

TEST(ImageListTest, AddCutsTheBitmapAndMasksItsColour)
{
    // Pixels are 0xRRGGBB while a COLORREF keeps red in the low byte. Magenta reads the same in
    // both orders, so M matches RGB(255, 0, 255).
    const std::uint32_t M = 0xFF00FF, R = 0xFF0000, G = 0x00FF00;
    std::vector<std::uint32_t> px = {M, R, G, M, /* row 2 */ R, M, M, G};
    CBitmap bitmap;
    bitmap.Attach(VmxCreateBitmap(4, 2, px.data()));
    CImageList list;
    ASSERT_TRUE(list.Create(2, 2, ILC_COLOR16 | ILC_MASK, 0, 1));
    EXPECT_EQ(list.GetImageCount(), 0);
    // The 4 x 2 strip is cut into two 2 x 2 images. The first takes columns 0 and 1, M R over R M,
    // hence the mask 1, 0, 0, 1; the second takes G M over M G.
    EXPECT_EQ(list.Add(&bitmap, RGB(255, 0, 255)), 0);
    EXPECT_EQ(list.GetImageCount(), 2);
    const vmx::gdi::ImageList* il = vmx::gdi::GetImageList(list);
    ASSERT_NE(il, nullptr);
    EXPECT_EQ(il->images[0].pixels, (std::vector<std::uint32_t>{0, R, R, 0}));
    EXPECT_EQ(il->images[0].mask, (std::vector<BYTE>{1, 0, 0, 1}));
    EXPECT_EQ(il->images[1].mask, (std::vector<BYTE>{0, 1, 1, 0}));
    EXPECT_EQ(PixelsOf(bitmap)[0], 0u) << "the source's masked pixels turn black too";
    // The result is the index of the first image added: 0 and 1 are taken, so the next is 2.
    EXPECT_EQ(list.Add(&bitmap, RGB(255, 0, 255)), 2);
    EXPECT_EQ(list.Add(nullptr, 0), -1);
    EXPECT_TRUE(list.DeleteImageList());
    EXPECT_EQ(list.GetImageCount(), 0);
    EXPECT_EQ(ImageList_AddMasked(nullptr, bitmap, 0), -1);
    EXPECT_EQ(ImageList_Create(0, 2, ILC_MASK, 0, 1), nullptr);
}

TEST(BitmapFileTest, BmpRoundTripsAndPngHasItsHeader)
{
    std::vector<std::uint32_t> px = {0x123456, 0xABCDEF, 0x000000, 0xFFFFFF, 0x010203, 0x0A0B0C};
    std::string bmp = vmx::gdi::EncodeBmp(3, 2, px.data());
    ASSERT_EQ(bmp.substr(0, 2), "BM");
    // Skips the 14-byte file header; what follows is the packed DIB the decoder expects.
    HBITMAP back = VmxBitmapFromDib(reinterpret_cast<const BYTE*>(bmp.data()) + 14, bmp.size() - 14);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(PixelsOf(back), px);

    TempDir dir;
    EXPECT_TRUE(VmxSaveBitmap(back, dir.Wide("x.png")));
    EXPECT_TRUE(VmxSaveBitmap(back, dir.Wide("x.bmp")));
    EXPECT_EQ(ReadFile(dir / "x.bmp"), bmp);
    std::string png = ReadFile(dir / "x.png");
    // Signature 8, chunk length 4, chunk type 4, width and height 8: the slices below need these
    // 24 bytes.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // The length is given because the text holds zero bytes. Width 3 and height 2 are big-endian.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\3\0\0\0\2", 8));
    EXPECT_FALSE(VmxSaveBitmap(back, dir.Wide("missing/x.png")));
    EXPECT_FALSE(VmxSaveBitmap(nullptr, dir.Wide("y.png")));
    DeleteObject(back);
}

} // namespace
