// Bitmaps: loading from a module's bitmap resources (a DIB: BITMAPINFOHEADER, colour table,
// bits), the handle-level calls, and CBitmap.
#pragma once
#include "gdi/GdiObject.h"

#include <cstddef>

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

#pragma pack(push, 2)
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

#define BI_RGB 0L

// The bitmap resource `name` of the module; null when it is missing or not a readable DIB.
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
// A bitmap from packed DIB bytes (uncompressed, 1, 4, 8, 24 or 32 bits per pixel, bottom-up or
// top-down); null when the bytes are not such a DIB.
HBITMAP VmxBitmapFromDib(const BYTE* dib, size_t size);
// A bitmap from 0x00RRGGBB pixels, rows top-down (null pixels: black).
HBITMAP VmxCreateBitmap(int width, int height, const std::uint32_t* pixels);
// Copies up to `count` bytes of the bitmap's 32-bit rows; the bytes copied.
LONG GetBitmapBits(HBITMAP bitmap, LONG count, LPVOID bits);

class CDC;

class CBitmap : public CGdiObject {
public:
    static constexpr DWORD kWrapperType = OBJ_BITMAP;
    DWORD WrapperType() const override { return kWrapperType; }
    // A bitmap for the DC's surface (32 bits, black), width x height (Dc.cpp).
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // Loads through the class library's resource chain (AfxFindResourceHandle).
    BOOL LoadBitmap(LPCWSTR name);
    BOOL LoadBitmap(UINT id);
    int GetBitmap(BITMAP* info) const { return GetObject(int(sizeof(BITMAP)), info); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};
