// What the GDI+ stand-in's image objects hold; shared by its bitmap and decoder parts only.
#pragma once
#include "gdi/GdiPlusBitmap.h"

#include <string_view>
#include <vector>

struct GpImage {
    virtual ~GpImage() = default;
};

struct GpBitmap : GpImage {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormatUndefined;
    int stride = 0;          // bytes from one row to the next row down; negative bottom-up
    BYTE* scan0 = nullptr;   // the top row, in `owned` or in the caller's memory
    std::vector<BYTE> owned; // the rows when the bitmap owns them
    std::vector<ARGB> palette;
    UINT paletteFlags = 0;

    bool locked = false;
    GpRect lockRect;
    UINT lockFlags = 0;
    PixelFormat lockFormat = PixelFormatUndefined;
    std::vector<BYTE> lockBuffer; // converted rows of a lock in another format

    BYTE* Row(int y) const { return scan0 + std::ptrdiff_t(y) * stride; }
    // Makes owned zeroed rows of DWORD-aligned stride; false when the size is out of bounds.
    bool Allocate(int w, int h, PixelFormat f);
};

struct GpGraphics {
    GpBitmap* target = nullptr;
};

namespace vmx::gdiplus {

// Decodes PNG bytes into `bitmap` in the formats listed in GdiPlusBitmap.h.
GpStatus DecodePng(std::string_view bytes, GpBitmap& bitmap);

} // namespace vmx::gdiplus
