// PNG decoding of the GDI+ stand-in through libpng, into the formats GdiPlusBitmap.h lists.
#include "gdi/GdiPlusBitmapObjects.h"
#include "gdi/PictureDecode.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace {

struct Source {
    const BYTE* data;
    size_t size;
    size_t offset;
};

void ReadFromSource(png_structp png, png_bytep out, png_size_t count)
{
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (count > source->size - source->offset)
        png_error(png, "truncated");
    std::memcpy(out, source->data + source->offset, count);
    source->offset += count;
}

void PngFail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}
void PngWarn(png_structp, png_const_charp) {}

// What the decode produces, owned by the caller so that nothing with a destructor lives in the
// frame that libpng may jump back to.
struct Decoded {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormatUndefined;
    int rowBytes = 0;
    std::vector<BYTE> rows;
    std::vector<ARGB> palette;
    UINT paletteFlags = 0;
    int paletteBits = 0; // 1, 2, 4 or 8 for palette images: the bits of a row's indices
};

GpStatus DecodeInto(Source* source, Decoded* out, std::vector<png_bytep>* rowPointers)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngWarn);
    if (!png)
        return OutOfMemory;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return OutOfMemory;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return OutOfMemory;
    }
    png_set_read_fn(png, source, ReadFromSource);
    png_set_user_limits(png, vmx::gdi::kMaxPictureSide, vmx::gdi::kMaxPictureSide);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (!vmx::gdi::FitsPictureLimits(width, height)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return OutOfMemory;
    }
    const int colourType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;

    if (bitDepth == 16)
        png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp entries = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &entries, &count);
        png_bytep alphas = nullptr;
        int alphaCount = 0;
        if (hasTrns)
            png_get_tRNS(png, info, &alphas, &alphaCount, nullptr);
        out->palette.assign(size_t(count), 0);
        for (int i = 0; i < count; ++i) {
            const ARGB alpha = i < alphaCount ? alphas[i] : 0xFF;
            out->palette[size_t(i)] =
                (alpha << 24) | (ARGB(entries[i].red) << 16) | (ARGB(entries[i].green) << 8) | entries[i].blue;
        }
        out->paletteFlags = alphaCount > 0 ? PaletteFlagsHasAlpha : 0;
        out->paletteBits = bitDepth;
        out->format = bitDepth == 1   ? PixelFormat1bppIndexed
                      : bitDepth == 8 ? PixelFormat8bppIndexed
                                      : PixelFormat4bppIndexed;
    } else if (colourType == PNG_COLOR_TYPE_GRAY && !hasTrns) {
        if (bitDepth < 8)
            png_set_expand_gray_1_2_4_to_8(png);
        out->palette.resize(256);
        for (ARGB i = 0; i < 256; ++i)
            out->palette[i] = 0xFF000000u | (i << 16) | (i << 8) | i;
        out->paletteFlags = PaletteFlagsGrayScale;
        out->format = PixelFormat8bppIndexed;
    } else if (colourType == PNG_COLOR_TYPE_RGB && !hasTrns) {
        png_set_bgr(png);
        out->format = PixelFormat24bppRGB;
    } else {
        // Alpha of its own or by tRNS: 32-bit BGRA.
        if (hasTrns)
            png_set_tRNS_to_alpha(png);
        if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
            if (bitDepth < 8)
                png_set_expand_gray_1_2_4_to_8(png);
            png_set_gray_to_rgb(png);
        }
        png_set_bgr(png);
        if (!(colourType & PNG_COLOR_MASK_ALPHA))
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        out->format = PixelFormat32bppARGB;
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const size_t rowBytes = png_get_rowbytes(png, info);
    out->rows.assign(rowBytes * height, 0);
    rowPointers->assign(height, nullptr);
    for (png_uint_32 y = 0; y < height; ++y)
        (*rowPointers)[y] = out->rows.data() + rowBytes * y;
    png_read_image(png, rowPointers->data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    out->width = int(width);
    out->height = int(height);
    out->rowBytes = int(rowBytes);
    return Ok;
}

} // namespace

namespace vmx::gdiplus {

GpStatus DecodePng(std::string_view bytes, GpBitmap& bitmap)
{
    if (!vmx::gdi::IsPng(bytes))
        return UnknownImageFormat;
    Source source{reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), 0};
    Decoded decoded;
    std::vector<png_bytep> rowPointers;
    const GpStatus status = DecodeInto(&source, &decoded, &rowPointers);
    if (status != Ok)
        return status;
    if (!bitmap.Allocate(decoded.width, decoded.height, decoded.format))
        return OutOfMemory;
    for (int y = 0; y < decoded.height; ++y) {
        const BYTE* in = decoded.rows.data() + size_t(decoded.rowBytes) * size_t(y);
        BYTE* row = bitmap.Row(y);
        if (decoded.paletteBits == 2) {
            // No 2-bit GDI+ format: each index widens to 4 bits.
            for (int x = 0; x < decoded.width; ++x) {
                const BYTE index = (in[x / 4] >> (6 - 2 * (x % 4))) & 3;
                row[x / 2] |= BYTE(x % 2 ? index : index << 4);
            }
        } else {
            std::memcpy(row, in, size_t(decoded.rowBytes));
        }
    }
    bitmap.palette = std::move(decoded.palette);
    bitmap.paletteFlags = decoded.paletteFlags;
    return Ok;
}

} // namespace vmx::gdiplus
