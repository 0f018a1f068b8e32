// DIB sections: their bits are the bitmap (a write through the pointer shows in the next blit,
// GDI drawing shows in the bits after GdiFlush), their description, and their colour tables.
#include "gdi/Dib.h"

#include "support/Canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct Info {
    BITMAPINFOHEADER header{};
    RGBQUAD colours[256]{};
};

Info Header(int width, int height, int bits)
{
    Info info;
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = WORD(bits);
    info.header.biCompression = BI_RGB;
    return info;
}

HBITMAP Create(const Info& info, BYTE** bits)
{
    void* out = nullptr;
    HBITMAP dib =
        CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &out, nullptr, 0);
    *bits = static_cast<BYTE*>(out);
    return dib;
}

// Copies the whole DIB into a canvas of its size through a memory DC.
std::vector<std::uint32_t> Blit(HBITMAP dib, int width, int height)
{
    Canvas canvas(width, height, RGB(1, 2, 3));
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, dib);
    EXPECT_TRUE(BitBlt(canvas.dc, 0, 0, width, height, source, 0, 0, SRCCOPY));
    SelectObject(source, old);
    DeleteDC(source);
    return canvas.Pixels();
}

TEST(Dib, WritesThroughThePointerShowInTheNextBlit)
{
    struct Case {
        const char* name;
        int height; // negative: top-down
        int bits;
        // The bytes of the first row in memory and the pixels (0x00RRGGBB) of rows 0 and 1.
        std::vector<BYTE> firstRowInMemory;
        std::vector<std::uint32_t> pixels;
    } cases[] = {
        // Bottom-up: the first row in memory is the picture's bottom row.
        {"24 bits bottom-up", 2, 24, {0x30, 0x20, 0x10, 0x03, 0x02, 0x01}, {0, 0, 0x102030, 0x010203}},
        {"24 bits top-down", -2, 24, {0x30, 0x20, 0x10, 0x03, 0x02, 0x01}, {0x102030, 0x010203, 0, 0}},
        {"32 bits bottom-up", 2, 32, {0x30, 0x20, 0x10, 0xFF, 0x03, 0x02, 0x01, 0x80}, {0, 0, 0x102030, 0x010203}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BYTE* bits = nullptr;
        HBITMAP dib = Create(Header(2, c.height, c.bits), &bits);
        ASSERT_NE(dib, nullptr);
        ASSERT_NE(bits, nullptr);
        EXPECT_EQ(Blit(dib, 2, 2), (std::vector<std::uint32_t>{0, 0, 0, 0})) << "the bits start zeroed";
        std::memcpy(bits, c.firstRowInMemory.data(), c.firstRowInMemory.size());
        EXPECT_EQ(Blit(dib, 2, 2), c.pixels);
        bits[0] = 0x77; // blue of that row's first pixel, again without any flush
        std::vector<std::uint32_t> changed = c.pixels;
        changed[c.height > 0 ? 2 : 0] = (changed[c.height > 0 ? 2 : 0] & 0xFFFF00) | 0x77;
        EXPECT_EQ(Blit(dib, 2, 2), changed);
        EXPECT_TRUE(DeleteObject(dib));
    }
}

TEST(Dib, GdiDrawingReachesTheBitsAtGdiFlush)
{
    BYTE* bits = nullptr;
    HBITMAP dib = Create(Header(3, 2, 32), &bits);
    ASSERT_NE(dib, nullptr);
    std::memset(bits, 0xAA, 3 * 2 * 4);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    RECT right{2, 0, 3, 2};
    HBRUSH brush = CreateSolidBrush(RGB(0x10, 0x20, 0x30));
    FillRect(dc, &right, brush);
    DeleteObject(brush);
    ASSERT_TRUE(GdiFlush());
    // Column 2 of both rows holds the brush's colour with alpha 0; the rest is untouched.
    for (int row = 0; row < 2; ++row) {
        const BYTE* p = bits + row * 12;
        EXPECT_EQ(std::vector<BYTE>(p, p + 8), std::vector<BYTE>(8, 0xAA)) << row;
        EXPECT_EQ(std::vector<BYTE>(p + 8, p + 12), (std::vector<BYTE>{0x30, 0x20, 0x10, 0x00})) << row;
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(dib);
}

TEST(Dib, GetObjectDescribesTheSection)
{
    BYTE* bits = nullptr;
    HBITMAP dib = Create(Header(5, 3, 24), &bits);
    ASSERT_NE(dib, nullptr);
    DIBSECTION ds{};
    EXPECT_EQ(GetObjectW(dib, int(sizeof ds), &ds), int(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmWidth, 5);
    EXPECT_EQ(ds.dsBm.bmHeight, 3);
    EXPECT_EQ(ds.dsBm.bmWidthBytes, 16) << "15 bytes rounded up to a DWORD";
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 24);
    EXPECT_EQ(ds.dsBm.bmBits, bits);
    EXPECT_EQ(ds.dsBmih.biHeight, 3);
    EXPECT_EQ(ds.dsBmih.biBitCount, 24);
    EXPECT_EQ(ds.dsBmih.biSizeImage, 48u);
    BITMAP bm{};
    EXPECT_EQ(GetObjectW(dib, int(sizeof bm), &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmBits, bits);
    EXPECT_EQ(bm.bmWidthBytes, 16);
    DeleteObject(dib);
}

TEST(Dib, IndexedSectionsDrawThroughTheirColourTable)
{
    Info info = Header(4, 1, 8);
    info.colours[0] = RGBQUAD{0x00, 0x00, 0xFF, 0}; // red
    info.colours[1] = RGBQUAD{0xFF, 0x00, 0x00, 0}; // blue
    info.header.biClrUsed = 2;
    BYTE* bits = nullptr;
    HBITMAP dib = Create(info, &bits);
    ASSERT_NE(dib, nullptr);
    bits[1] = 1;
    bits[3] = 7; // an entry the table leaves black
    EXPECT_EQ(Blit(dib, 4, 1), (std::vector<std::uint32_t>{0xFF0000, 0x0000FF, 0xFF0000, 0x000000}));

    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SetDIBColorTable(dc, 0, 1, info.colours), 0u) << "no DIB section selected";
    HGDIOBJ old = SelectObject(dc, dib);
    const RGBQUAD green[2] = {{0x00, 0xFF, 0x00, 0}, {0x11, 0x22, 0x33, 0}};
    EXPECT_EQ(SetDIBColorTable(dc, 255, 2, green), 1u) << "cut at the table's end";
    EXPECT_EQ(SetDIBColorTable(dc, 1, 1, green), 1u);
    RGBQUAD read[3]{};
    EXPECT_EQ(GetDIBColorTable(dc, 0, 3, read), 3u);
    EXPECT_EQ(read[1].rgbGreen, 0xFF);
    EXPECT_EQ(read[0].rgbRed, 0xFF);
    SelectObject(dc, old);
    EXPECT_EQ(Blit(dib, 4, 1), (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0xFF0000, 0x000000}));

    // GDI drawing into an indexed section takes the nearest colour of the table.
    SelectObject(dc, dib);
    RECT first{0, 0, 1, 1};
    HBRUSH brush = CreateSolidBrush(RGB(10, 240, 5));
    FillRect(dc, &first, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
    GdiFlush();
    EXPECT_EQ(bits[0], 1) << "green is entry 1";
    DeleteObject(dib);
}

TEST(Dib, OneAndFourBitRowsPackTheirIndicesFromTheHighBit)
{
    struct Case {
        int bits;
        BYTE firstByte;
        std::vector<std::uint32_t> pixels;
    } cases[] = {
        {1, 0b10100000, {0x0000FF, 0xFF0000, 0x0000FF, 0xFF0000}},
        {4, 0x10, {0x0000FF, 0xFF0000, 0xFF0000, 0xFF0000}},
    };
    for (const Case& c : cases) {
        Info info = Header(4, 1, c.bits);
        info.colours[0] = RGBQUAD{0x00, 0x00, 0xFF, 0};
        info.colours[1] = RGBQUAD{0xFF, 0x00, 0x00, 0};
        BYTE* bits = nullptr;
        HBITMAP dib = Create(info, &bits);
        ASSERT_NE(dib, nullptr) << c.bits;
        bits[0] = c.firstByte;
        EXPECT_EQ(Blit(dib, 4, 1), c.pixels) << c.bits;
        DeleteObject(dib);
    }
}

TEST(Dib, UnsupportedHeadersMakeNoSection)
{
    struct Case {
        const char* name;
        Info info;
        UINT usage;
    };
    Info sixteen = Header(2, 2, 16), rle = Header(2, 2, 8), empty = Header(0, 2, 24), planes = Header(2, 2, 24),
         flat = Header(2, 0, 24), huge = Header(70000, 1, 24);
    rle.header.biCompression = 1;
    planes.header.biPlanes = 2;
    const Case cases[] = {
        {"16 bits", sixteen, DIB_RGB_COLORS},    {"run-length", rle, DIB_RGB_COLORS},
        {"no width", empty, DIB_RGB_COLORS},     {"two planes", planes, DIB_RGB_COLORS},
        {"no height", flat, DIB_RGB_COLORS},     {"too wide", huge, DIB_RGB_COLORS},
        {"palette indices", Header(2, 2, 8), 1},
    };
    for (const Case& c : cases) {
        void* bits = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&c.info), c.usage, &bits, nullptr, 0),
                  nullptr)
            << c.name;
        EXPECT_EQ(bits, nullptr) << c.name;
    }
}

} // namespace
