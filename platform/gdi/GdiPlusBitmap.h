// The GDI+ bitmap side of the flat interface: images decoded from files (PNG through libpng;
// BMP and JPEG through the picture decoders), bitmaps over caller memory, pixel formats,
// palettes, locking bits, and a graphics context on a bitmap that draws another image into it.
//
// Decoded formats (what GdipGetImagePixelFormat reports for a PNG file):
//   RGBA, grey with alpha, any colour type with a tRNS chunk (palettes excepted) -> 32bppARGB
//   RGB                                                                      -> 24bppRGB
//   palette of 1 bit -> 1bppIndexed; of 2 or 4 bits -> 4bppIndexed; of 8 bits -> 8bppIndexed,
//     tRNS alpha values in the palette entries (flag PaletteFlagsHasAlpha)
//   grey of 1 to 16 bits without alpha -> 8bppIndexed over a 256-level grey ramp
//     (flag PaletteFlagsGrayScale)
//   16-bit channels keep their high byte; a gAMA chunk changes no value.
// BMP and JPEG files decode to 24bppRGB.
#pragma once
#include "gdi/GdiPlus.h"

#include <cstdint>

using PixelFormat = INT;
using ARGB = std::uint32_t;

constexpr PixelFormat PixelFormatIndexed = 0x00010000;
constexpr PixelFormat PixelFormatGDI = 0x00020000;
constexpr PixelFormat PixelFormatAlpha = 0x00040000;
constexpr PixelFormat PixelFormatPAlpha = 0x00080000;
constexpr PixelFormat PixelFormatExtended = 0x00100000;
constexpr PixelFormat PixelFormatCanonical = 0x00200000;
constexpr PixelFormat PixelFormatUndefined = 0;
constexpr PixelFormat PixelFormat1bppIndexed = 1 | (1 << 8) | PixelFormatIndexed | PixelFormatGDI;
constexpr PixelFormat PixelFormat4bppIndexed = 2 | (4 << 8) | PixelFormatIndexed | PixelFormatGDI;
constexpr PixelFormat PixelFormat8bppIndexed = 3 | (8 << 8) | PixelFormatIndexed | PixelFormatGDI;
constexpr PixelFormat PixelFormat24bppRGB = 8 | (24 << 8) | PixelFormatGDI;
constexpr PixelFormat PixelFormat32bppRGB = 9 | (32 << 8) | PixelFormatGDI;
constexpr PixelFormat PixelFormat32bppARGB = 10 | (32 << 8) | PixelFormatAlpha | PixelFormatGDI | PixelFormatCanonical;
constexpr PixelFormat PixelFormat32bppPARGB = 11 | (32 << 8) | PixelFormatAlpha | PixelFormatPAlpha | PixelFormatGDI;

constexpr UINT GetPixelFormatSize(PixelFormat format)
{
    return UINT(format >> 8) & 0xFF;
}

enum PaletteFlags { PaletteFlagsHasAlpha = 1, PaletteFlagsGrayScale = 2, PaletteFlagsHalftone = 4 };

struct ColorPalette {
    UINT Flags;
    UINT Count;
    ARGB Entries[1];
};

enum ImageLockMode { ImageLockModeRead = 1, ImageLockModeWrite = 2, ImageLockModeUserInputBuf = 4 };

struct GpRect {
    INT X = 0, Y = 0, Width = 0, Height = 0;
};
using Rect = GpRect;

struct BitmapData {
    UINT Width;
    UINT Height;
    INT Stride;
    ::PixelFormat PixelFormat;
    void* Scan0;
    UINT_PTR Reserved;
};

struct GpImage;
struct GpBitmap;
struct GpGraphics;

extern "C" {
// Decodes a PNG, BMP or JPEG file (recognised by its first bytes). GdiplusNotInitialized while
// no start-up runs; FileNotFound for a file that cannot be read; UnknownImageFormat for other
// bytes; OutOfMemory for a damaged or oversized picture.
VMX_EXPORT GpStatus GdipCreateBitmapFromFile(const WCHAR* filename, GpBitmap** bitmap);
// A bitmap over `scan0` (rows `stride` bytes apart, negative for bottom-up memory), which must
// outlive it; with a null `scan0` the bitmap owns zeroed rows. Formats: the seven above.
VMX_EXPORT GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0,
                                              GpBitmap** bitmap);
VMX_EXPORT GpStatus GdipDisposeImage(GpImage* image);
VMX_EXPORT GpStatus GdipGetImageWidth(GpImage* image, UINT* width);
VMX_EXPORT GpStatus GdipGetImageHeight(GpImage* image, UINT* height);
VMX_EXPORT GpStatus GdipGetImagePixelFormat(GpImage* image, PixelFormat* format);
// The byte size of the image's ColorPalette (a palette of no entries for a direct format).
VMX_EXPORT GpStatus GdipGetImagePaletteSize(GpImage* image, INT* size);
VMX_EXPORT GpStatus GdipGetImagePalette(GpImage* image, ColorPalette* palette, INT size);
VMX_EXPORT GpStatus GdipSetImagePalette(GpImage* image, const ColorPalette* palette);
// Locks a rectangle (null: the whole bitmap) in a format: the bitmap's own format gives its rows
// in place; a direct format of 24 or 32 bits gives converted rows that an unlock with the write
// flag converts back. One lock at a time (WrongState otherwise).
VMX_EXPORT GpStatus GdipBitmapLockBits(GpBitmap* bitmap, const GpRect* rect, UINT flags, PixelFormat format,
                                       BitmapData* locked);
VMX_EXPORT GpStatus GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData* locked);
// A graphics context that draws into the bitmap; refused for indexed formats.
VMX_EXPORT GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics);
VMX_EXPORT GpStatus GdipDeleteGraphics(GpGraphics* graphics);
// Draws the whole image at (x, y), one source pixel to one target pixel, blending its alpha
// over the target (source-over), converting formats on the way.
VMX_EXPORT GpStatus GdipDrawImageI(GpGraphics* graphics, GpImage* image, INT x, INT y);
}
