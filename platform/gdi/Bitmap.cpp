/*
 * Builds bitmaps of 32-bit pixels, top row first, from packed DIB data, embedded resources or
 * plain pixel arrays. LoadBitmapW locates the resource bytes and hands them to VmxBitmapFromDib,
 * which checks the header and sizes before it reads a pixel. CBitmap::LoadBitmap wraps this and
 * attaches the resulting handle. GetBitmapBits goes the other way and copies pixels out.
 */
#include "gdi/Bitmap.h"

#include "core/ExtensionModule.h"
#include "core/Resource.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Uses memcpy because the address may be unaligned. The bytes are taken in host order, so a
// little-endian host is required.
template <typename T> T ReadLE(const BYTE* p)
{
    T v{};
    std::memcpy(&v, p, sizeof v);
    return v;
}

} // namespace

HBITMAP VmxBitmapFromDib(const BYTE* dib, size_t size)
{
    if (!dib || size < sizeof(BITMAPINFOHEADER))
        return nullptr;
    BITMAPINFOHEADER h;
    std::memcpy(&h, dib, sizeof h);
    // A larger biSize is accepted, because later header versions begin with the same fields; the
    // palette then starts after biSize bytes.
    if (h.biSize < sizeof h || h.biSize > size || h.biPlanes != 1 || h.biCompression != BI_RGB)
        return nullptr;
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return nullptr;
    const long long width = h.biWidth;
    const bool topDown = h.biHeight < 0;
    // Widened before negating, since the lowest 32-bit value has no positive counterpart.
    const long long height = topDown ? -(long long)h.biHeight : h.biHeight;
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535)
        return nullptr;

    size_t colours = 0;
    // A biClrUsed of 0 means a full palette, such as 16 colours at 4 bits per pixel.
    if (bpp <= 8)
        colours = h.biClrUsed ? std::min<size_t>(h.biClrUsed, size_t(1) << bpp) : size_t(1) << bpp;
    const size_t paletteOffset = h.biSize;
    const size_t bitsOffset = paletteOffset + colours * 4;
    // Rows are padded to 4 bytes: 3 pixels of 24 bits give (72 + 31) / 32 * 4 = 12.
    const size_t stride = size_t((width * bpp + 31) / 32 * 4);
    // The first test keeps size - bitsOffset from wrapping around in the second.
    if (bitsOffset > size || stride * size_t(height) > size - bitsOffset)
        return nullptr;

    auto bm = std::make_unique<vmx::gdi::Bitmap>();
    bm->width = int(width);
    bm->height = int(height);
    bm->pixels.resize(size_t(width * height));
    const BYTE* palette = dib + paletteOffset;
    for (long long y = 0; y < height; ++y) {
        // Bottom-up data stores the last row first: with height 3, output row 0 reads stored row
        // 2.
        const BYTE* row = dib + bitsOffset + stride * size_t(topDown ? y : height - 1 - y);
        std::uint32_t* out = &bm->pixels[size_t(y * width)];
        for (long long x = 0; x < width; ++x) {
            std::uint32_t px = 0;
            if (bpp == 24 || bpp == 32) {
                const BYTE* p = row + x * (bpp / 8);
                // Blue ends up lowest, and the fourth byte of a 32-bit pixel is dropped.
                px = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
            } else {
                size_t bit = size_t(x * bpp);
                // The leftmost pixel sits in the highest bits: at 4 bits per pixel, x = 0 shifts
                // by 4 and x = 1 by 0.
                unsigned index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                // An index beyond the palette leaves the pixel black.
                if (index < colours)
                    px = ReadLE<std::uint32_t>(palette + index * 4) & 0xFFFFFF;
            }
            out[x] = px;
        }
    }
    return static_cast<HBITMAP>(vmx::gdi::Add(std::move(bm)));
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name)
{
    HRSRC res = FindResourceW(instance, name, RT_BITMAP);
    HGLOBAL data = res ? LoadResource(instance, res) : nullptr;
    const void* bytes = data ? LockResource(data) : nullptr;
    if (!bytes)
        return nullptr;
    return VmxBitmapFromDib(static_cast<const BYTE*>(bytes), SizeofResource(instance, res));
}

HBITMAP VmxCreateBitmap(int width, int height, const std::uint32_t* pixels)
{
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535)
        return nullptr;
    auto bm = std::make_unique<vmx::gdi::Bitmap>();
    bm->width = width;
    bm->height = height;
    size_t n = size_t(width) * size_t(height);
    // A given array must hold width * height values; null makes a black bitmap.
    if (pixels)
        bm->pixels.assign(pixels, pixels + n);
    else
        bm->pixels.assign(n, 0);
    return static_cast<HBITMAP>(vmx::gdi::Add(std::move(bm)));
}

LONG GetBitmapBits(HBITMAP bitmap, LONG count, LPVOID bits)
{
    auto* bm = vmx::gdi::GetAs<vmx::gdi::Bitmap>(bitmap);
    if (!bm || !bits || count <= 0)
        return 0;
    bm->Sync();
    // The count is in bytes, so a 10 by 10 bitmap yields at most 400.
    size_t n = std::min(size_t(count), bm->pixels.size() * 4);
    std::memcpy(bits, bm->pixels.data(), n);
    return LONG(n);
}

BOOL CBitmap::LoadBitmap(LPCWSTR name)
{
    HBITMAP h = LoadBitmapW(AfxFindResourceHandle(name, RT_BITMAP), name);
    // When loading fails, Attach is not called.
    return h ? Attach(h) : FALSE;
}

BOOL CBitmap::LoadBitmap(UINT id)
{
    // MAKEINTRESOURCE keeps the low 16 bits of the id, so 65537 would look up resource 1.
    return LoadBitmap(MAKEINTRESOURCE(id));
}
