// GDI+ stand-in: bitmaps, their pixel formats, palettes, locks, and drawing one into another.
#include "gdi/GdiPlusBitmapObjects.h"
#include "gdi/GdiPlusStartup.h"
#include "gdi/PictureDecode.h"
#include "gdi/PictureFile.h"

#include "core/CString.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

bool IsKnownFormat(PixelFormat format)
{
    switch (format) {
    case PixelFormat1bppIndexed:
    case PixelFormat4bppIndexed:
    case PixelFormat8bppIndexed:
    case PixelFormat24bppRGB:
    case PixelFormat32bppRGB:
    case PixelFormat32bppARGB:
    case PixelFormat32bppPARGB: return true;
    default: return false;
    }
}

bool IsIndexed(PixelFormat format)
{
    return (format & PixelFormatIndexed) != 0;
}

int MinimumStride(int width, PixelFormat format)
{
    return int((std::int64_t(width) * GetPixelFormatSize(format) + 31) / 32 * 4);
}

// One pixel of a row as straight (not premultiplied) ARGB.
ARGB ReadPixel(const GpBitmap& bitmap, PixelFormat format, const BYTE* row, int x)
{
    switch (format) {
    case PixelFormat1bppIndexed:
    case PixelFormat4bppIndexed:
    case PixelFormat8bppIndexed: {
        const int bits = int(GetPixelFormatSize(format));
        const size_t bit = size_t(x) * size_t(bits);
        const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        return index < bitmap.palette.size() ? bitmap.palette[index] : 0xFF000000u;
    }
    case PixelFormat24bppRGB: {
        const BYTE* p = row + 3 * x;
        return 0xFF000000u | (ARGB(p[2]) << 16) | (ARGB(p[1]) << 8) | p[0];
    }
    case PixelFormat32bppRGB: {
        const BYTE* p = row + 4 * x;
        return 0xFF000000u | (ARGB(p[2]) << 16) | (ARGB(p[1]) << 8) | p[0];
    }
    case PixelFormat32bppARGB: {
        const BYTE* p = row + 4 * x;
        return (ARGB(p[3]) << 24) | (ARGB(p[2]) << 16) | (ARGB(p[1]) << 8) | p[0];
    }
    case PixelFormat32bppPARGB: {
        const BYTE* p = row + 4 * x;
        const unsigned a = p[3];
        if (a == 0)
            return 0;
        auto straight = [a](unsigned c) { return ARGB(std::min(255u, (c * 255 + a / 2) / a)); };
        return (ARGB(a) << 24) | (straight(p[2]) << 16) | (straight(p[1]) << 8) | straight(p[0]);
    }
    default: return 0;
    }
}

// Writes straight ARGB into a row of a direct format.
void WritePixel(PixelFormat format, BYTE* row, int x, ARGB argb)
{
    const BYTE a = BYTE(argb >> 24), r = BYTE(argb >> 16), g = BYTE(argb >> 8), b = BYTE(argb);
    switch (format) {
    case PixelFormat24bppRGB: {
        BYTE* p = row + 3 * x;
        p[0] = b, p[1] = g, p[2] = r;
        break;
    }
    case PixelFormat32bppRGB: {
        BYTE* p = row + 4 * x;
        p[0] = b, p[1] = g, p[2] = r, p[3] = 0xFF;
        break;
    }
    case PixelFormat32bppARGB: {
        BYTE* p = row + 4 * x;
        p[0] = b, p[1] = g, p[2] = r, p[3] = a;
        break;
    }
    case PixelFormat32bppPARGB: {
        BYTE* p = row + 4 * x;
        auto times = [a](BYTE c) { return BYTE((unsigned(c) * a + 127) / 255); };
        p[0] = times(b), p[1] = times(g), p[2] = times(r), p[3] = a;
        break;
    }
    default: break;
    }
}

// Source-over of straight colours.
ARGB Blend(ARGB source, ARGB target)
{
    const unsigned sa = source >> 24;
    if (sa == 255)
        return source;
    if (sa == 0)
        return target;
    const unsigned ta = target >> 24;
    const unsigned outA255 = sa * 255 + ta * (255 - sa); // alpha x 255
    ARGB out = ARGB((outA255 + 127) / 255) << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned s = (source >> shift) & 0xFF, t = (target >> shift) & 0xFF;
        const unsigned numerator = s * sa * 255 + t * ta * (255 - sa);
        out |= ARGB((numerator + outA255 / 2) / outA255) << shift;
    }
    return out;
}

GpBitmap* AsBitmap(GpImage* image)
{
    return dynamic_cast<GpBitmap*>(image);
}

} // namespace

bool GpBitmap::Allocate(int w, int h, PixelFormat f)
{
    if (!vmx::gdi::FitsPictureLimits(w, h))
        return false;
    width = w;
    height = h;
    format = f;
    stride = MinimumStride(w, f);
    owned.assign(size_t(stride) * size_t(h), 0);
    scan0 = owned.data();
    return true;
}

GpStatus GdipCreateBitmapFromFile(const WCHAR* filename, GpBitmap** bitmap)
{
    if (!filename || !bitmap)
        return InvalidParameter;
    *bitmap = nullptr;
    if (!vmx::gdiplus::IsStarted())
        return GdiplusNotInitialized;
    std::string bytes;
    switch (vmx::gdi::ReadPictureFile(filename, vmx::gdi::kMaxPictureFileBytes, bytes)) {
    case vmx::gdi::PictureFileStatus::Read: break;
    case vmx::gdi::PictureFileStatus::TooLarge: return OutOfMemory;
    case vmx::gdi::PictureFileStatus::NotAFile: return FileNotFound;
    }

    auto decoded = std::make_unique<GpBitmap>();
    if (vmx::gdi::IsPng(bytes)) {
        if (GpStatus status = vmx::gdiplus::DecodePng(bytes, *decoded); status != Ok)
            return status;
    } else if (vmx::gdi::IsBmp(bytes) || vmx::gdi::IsJpeg(bytes)) {
        vmx::gdi::DecodedPicture picture;
        const bool ok =
            vmx::gdi::IsBmp(bytes) ? vmx::gdi::DecodeBmp(bytes, picture) : vmx::gdi::DecodeJpeg(bytes, picture);
        if (!ok || !decoded->Allocate(picture.width, picture.height, PixelFormat24bppRGB))
            return OutOfMemory;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                WritePixel(PixelFormat24bppRGB, decoded->Row(y), x,
                           picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)]);
    } else {
        return UnknownImageFormat;
    }
    *bitmap = decoded.release();
    return Ok;
}

GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0,
                                   GpBitmap** bitmap)
{
    if (!bitmap)
        return InvalidParameter;
    *bitmap = nullptr;
    if (!IsKnownFormat(format) || width <= 0 || height <= 0)
        return InvalidParameter;
    auto created = std::make_unique<GpBitmap>();
    if (!scan0) {
        if (!created->Allocate(width, height, format))
            return OutOfMemory;
    } else {
        if (stride % 4 != 0 || std::abs(std::int64_t(stride)) < MinimumStride(width, format))
            return InvalidParameter;
        created->width = width;
        created->height = height;
        created->format = format;
        created->stride = stride;
        created->scan0 = scan0;
    }
    if (IsIndexed(format)) {
        // A new indexed bitmap starts with a grey ramp of its size (black and white for 1 bit).
        const unsigned count = 1u << GetPixelFormatSize(format);
        for (unsigned i = 0; i < count; ++i) {
            const ARGB level = ARGB(i * 255 / (count - 1));
            created->palette.push_back(0xFF000000u | (level << 16) | (level << 8) | level);
        }
        created->paletteFlags = PaletteFlagsGrayScale;
    }
    *bitmap = created.release();
    return Ok;
}

GpStatus GdipDisposeImage(GpImage* image)
{
    if (!image)
        return InvalidParameter;
    delete image;
    return Ok;
}

GpStatus GdipGetImageWidth(GpImage* image, UINT* width)
{
    GpBitmap* bitmap = AsBitmap(image);
    if (!bitmap || !width)
        return InvalidParameter;
    *width = UINT(bitmap->width);
    return Ok;
}

GpStatus GdipGetImageHeight(GpImage* image, UINT* height)
{
    GpBitmap* bitmap = AsBitmap(image);
    if (!bitmap || !height)
        return InvalidParameter;
    *height = UINT(bitmap->height);
    return Ok;
}

GpStatus GdipGetImagePixelFormat(GpImage* image, PixelFormat* format)
{
    GpBitmap* bitmap = AsBitmap(image);
    if (!bitmap || !format)
        return InvalidParameter;
    *format = bitmap->format;
    return Ok;
}

GpStatus GdipGetImagePaletteSize(GpImage* image, INT* size)
{
    GpBitmap* bitmap = AsBitmap(image);
    if (!bitmap || !size)
        return InvalidParameter;
    const size_t count = std::max<size_t>(bitmap->palette.size(), 1);
    *size = INT(offsetof(ColorPalette, Entries) + count * sizeof(ARGB));
    return Ok;
}

GpStatus GdipGetImagePalette(GpImage* image, ColorPalette* palette, INT size)
{
    GpBitmap* bitmap = AsBitmap(image);
    INT needed = 0;
    if (!bitmap || !palette || GdipGetImagePaletteSize(image, &needed) != Ok || size < needed)
        return InvalidParameter;
    palette->Flags = bitmap->paletteFlags;
    palette->Count = UINT(bitmap->palette.size());
    std::copy(bitmap->palette.begin(), bitmap->palette.end(), palette->Entries);
    return Ok;
}

GpStatus GdipSetImagePalette(GpImage* image, const ColorPalette* palette)
{
    GpBitmap* bitmap = AsBitmap(image);
    if (!bitmap || !palette || !IsIndexed(bitmap->format) || palette->Count == 0 ||
        palette->Count > (1u << GetPixelFormatSize(bitmap->format)))
        return InvalidParameter;
    bitmap->palette.assign(palette->Entries, palette->Entries + palette->Count);
    bitmap->paletteFlags = palette->Flags;
    return Ok;
}

GpStatus GdipBitmapLockBits(GpBitmap* bitmap, const GpRect* rect, UINT flags, PixelFormat format, BitmapData* locked)
{
    if (!bitmap || !locked || !IsKnownFormat(format) || !(flags & (ImageLockModeRead | ImageLockModeWrite)))
        return InvalidParameter;
    if (flags & ImageLockModeUserInputBuf)
        return NotImplemented;
    if (bitmap->locked)
        return WrongState;
    const GpRect area = rect ? *rect : GpRect{0, 0, bitmap->width, bitmap->height};
    if (area.X < 0 || area.Y < 0 || area.Width <= 0 || area.Height <= 0 || area.X > bitmap->width - area.Width ||
        area.Y > bitmap->height - area.Height)
        return InvalidParameter;

    if (format == bitmap->format) {
        const size_t bit = size_t(area.X) * GetPixelFormatSize(format);
        if (bit % 8 != 0)
            return InvalidParameter;
        locked->Scan0 = bitmap->Row(area.Y) + bit / 8;
        locked->Stride = bitmap->stride;
    } else {
        // Converted rows: into a direct format, and back only from one.
        if (IsIndexed(format) || (IsIndexed(bitmap->format) && (flags & ImageLockModeWrite)))
            return InvalidParameter;
        const int stride = MinimumStride(area.Width, format);
        bitmap->lockBuffer.assign(size_t(stride) * size_t(area.Height), 0);
        if (flags & ImageLockModeRead)
            for (int y = 0; y < area.Height; ++y)
                for (int x = 0; x < area.Width; ++x)
                    WritePixel(format, bitmap->lockBuffer.data() + size_t(stride) * size_t(y), x,
                               ReadPixel(*bitmap, bitmap->format, bitmap->Row(area.Y + y), area.X + x));
        locked->Scan0 = bitmap->lockBuffer.data();
        locked->Stride = stride;
    }
    locked->Width = UINT(area.Width);
    locked->Height = UINT(area.Height);
    locked->PixelFormat = format;
    locked->Reserved = 0;
    bitmap->locked = true;
    bitmap->lockRect = area;
    bitmap->lockFlags = flags;
    bitmap->lockFormat = format;
    return Ok;
}

GpStatus GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData* locked)
{
    if (!bitmap || !locked)
        return InvalidParameter;
    if (!bitmap->locked)
        return WrongState;
    if (bitmap->lockFormat != bitmap->format && (bitmap->lockFlags & ImageLockModeWrite)) {
        const GpRect& area = bitmap->lockRect;
        const int stride = MinimumStride(area.Width, bitmap->lockFormat);
        for (int y = 0; y < area.Height; ++y)
            for (int x = 0; x < area.Width; ++x)
                WritePixel(
                    bitmap->format, bitmap->Row(area.Y + y), area.X + x,
                    ReadPixel(*bitmap, bitmap->lockFormat, bitmap->lockBuffer.data() + size_t(stride) * size_t(y), x));
    }
    bitmap->lockBuffer.clear();
    bitmap->lockBuffer.shrink_to_fit();
    bitmap->locked = false;
    return Ok;
}

GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics)
{
    GpBitmap* bitmap = AsBitmap(image);
    if (!bitmap || !graphics)
        return InvalidParameter;
    *graphics = nullptr;
    if (IsIndexed(bitmap->format))
        return OutOfMemory; // GDI+ draws into no indexed format
    *graphics = new GpGraphics{bitmap};
    return Ok;
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics)
{
    if (!graphics)
        return InvalidParameter;
    delete graphics;
    return Ok;
}

GpStatus GdipDrawImageI(GpGraphics* graphics, GpImage* image, INT x, INT y)
{
    GpBitmap* source = AsBitmap(image);
    if (!graphics || !graphics->target || !source)
        return InvalidParameter;
    GpBitmap& target = *graphics->target;
    if (source->locked || target.locked)
        return WrongState;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = int(std::min<std::int64_t>(target.width, std::int64_t(x) + source->width));
    const int y1 = int(std::min<std::int64_t>(target.height, std::int64_t(y) + source->height));
    for (int ty = y0; ty < y1; ++ty) {
        const BYTE* in = source->Row(ty - y);
        BYTE* out = target.Row(ty);
        for (int tx = x0; tx < x1; ++tx) {
            const ARGB pixel = ReadPixel(*source, source->format, in, tx - x);
            if ((pixel >> 24) == 0)
                continue; // leaves the target's bytes as they are
            WritePixel(target.format, out, tx, Blend(pixel, ReadPixel(target, target.format, out, tx)));
        }
    }
    return Ok;
}
