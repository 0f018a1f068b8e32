// DIB sections: bitmaps whose pixels live in memory that the program reads and writes through a
// pointer, at 1, 4 or 8 (with a colour table), 24 or 32 bits per pixel, rows bottom-up or
// top-down.
// GDI draws through the bitmap's 32-bit surface; the two are brought together at the start of
// every GDI operation on the bitmap and by GdiFlush: a write through the pointer shows in the
// next blit, and GDI drawing shows in the bits after the next GdiFlush, as on Windows.
#pragma once
#include "gdi/Bitmap.h"

#include <vector>

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
};

#define DIB_RGB_COLORS 0

// A DIB section of the header's size and depth (1, 4, 8, 24 or 32 bits, BI_RGB); the bits start
// zeroed and `*bits` gets their address (the first row in memory). The colour table of an
// indexed section comes from `info` (biClrUsed entries, all 2^bits when 0). The device context, file
// mapping and offset are not used. Null for any other header.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// Sets entries of the colour table of the DIB section selected in `dc`: the entries set, 0 when
// none is selected or it has no table.
UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors);
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors);
// Writes what GDI drew into every DIB section's bits.
BOOL GdiFlush();

namespace vmx::gdi {

struct DibSection : Bitmap {
    BITMAPINFOHEADER header{};
    int stride = 0; // bytes per row in memory, DWORD-aligned
    std::vector<BYTE> bits;
    std::vector<RGBQUAD> colours;     // 2^bits entries up to 8 bits, else none
    std::vector<std::uint32_t> drawn; // the surface as it was after the last exchange

    ~DibSection() override;
    int Describe(int size, void* buffer) const override;
    // Writes the surface's changes since the last exchange into the bits, then reads the bits
    // into the surface.
    void Exchange();
    void Sync() override { Exchange(); }
    // The 32-bit pixel of (x, y), rows top-down, alpha in the top byte (0 below 32 bits).
    std::uint32_t BitsPixel(int x, int y) const;
    bool TopDown() const { return header.biHeight < 0; }
    BYTE* Row(int y) { return bits.data() + size_t(TopDown() ? y : height - 1 - y) * size_t(stride); }
    const BYTE* Row(int y) const { return bits.data() + size_t(TopDown() ? y : height - 1 - y) * size_t(stride); }
};

} // namespace vmx::gdi
