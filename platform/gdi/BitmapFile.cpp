/*
 * Encodes 0x00RRGGBB pixel rows as 24-bit image files. EncodeBmp builds a whole BMP in memory and
 * WriteBmp puts that string on disk, while WritePng streams one row at a time through libpng.
 * VmxSaveBitmap sits on top: it resolves the handle, syncs the bitmap and picks the writer from
 * the extension. Both writers replace an existing file and refuse empty sizes or null pixels;
 * EncodeBmp itself checks nothing, so direct callers must.
 */
#include "gdi/BitmapFile.h"

#include "gdi/Bitmap.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <png.h>
#include <vector>

namespace vmx::gdi {

namespace {

// Low byte first whatever the host's byte order, since BMP fields are little-endian.
void Put16(std::string& s, unsigned v)
{
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}

void Put32(std::string& s, std::uint32_t v)
{
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

} // namespace

std::string EncodeBmp(int width, int height, const std::uint32_t* pixels)
{
    // BMP rows are padded to a multiple of four bytes: width 5 needs 15 bytes and gets a stride of
    // 16.
    const std::uint32_t stride = (std::uint32_t(width) * 3 + 3) & ~3u;
    const std::uint32_t imageSize = stride * std::uint32_t(height);
    std::string s;
    s.reserve(54 + imageSize);
    s += "BM";
    // The 54 is the 14-byte file header plus the 40-byte info header; with no colour table it is
    // also the offset of the pixels.
    Put32(s, 54 + imageSize);
    Put32(s, 0);
    Put32(s, 54);
    Put32(s, 40);
    Put32(s, std::uint32_t(width));
    Put32(s, std::uint32_t(height));
    Put16(s, 1);
    Put16(s, 24);
    Put32(s, 0);
    Put32(s, imageSize);
    Put32(s, 2835); // 72 dots per inch
    Put32(s, 2835);
    Put32(s, 0);
    Put32(s, 0);
    // A positive height in the header means bottom-up rows, so the last source row is written
    // first.
    for (int y = height - 1; y >= 0; --y) {
        const std::uint32_t* row = pixels + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            s += char(row[x] & 0xFF);
            s += char((row[x] >> 8) & 0xFF);
            s += char((row[x] >> 16) & 0xFF);
        }
        s.append(stride - std::uint32_t(width) * 3, '\0');
    }
    return s;
}

bool WriteBmp(const std::string& path, int width, int height, const std::uint32_t* pixels)
{
    if (width <= 0 || height <= 0 || !pixels)
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string bytes = EncodeBmp(width, height, pixels);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

bool WritePng(const std::string& path, int width, int height, const std::uint32_t* pixels)
{
    if (width <= 0 || height <= 0 || !pixels)
        return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    // Constructed before setjmp, so an error jump out of libpng cannot skip its destructor.
    std::vector<png_byte> row(size_t(width) * 3);
    // libpng reports errors by jumping back here with a nonzero value; the block is then skipped
    // and ok stays false.
    if (png && info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            const std::uint32_t* src = pixels + size_t(y) * size_t(width);
            for (int x = 0; x < width; ++x) {
                row[size_t(x) * 3] = png_byte(src[x] >> 16);
                row[size_t(x) * 3 + 1] = png_byte(src[x] >> 8);
                row[size_t(x) * 3 + 2] = png_byte(src[x]);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    // fclose always runs, and its result counts because buffered data may fail to reach the disk
    // only then.
    return std::fclose(f) == 0 && ok;
}

} // namespace vmx::gdi

BOOL VmxSaveBitmap(HBITMAP bitmap, const CString& path)
{
    auto* bm = vmx::gdi::GetAs<vmx::gdi::Bitmap>(bitmap);
    if (!bm || path.IsEmpty())
        return FALSE;
    bm->Sync();
    CString ext = path.Right(4);
    std::string file = path.ToUtf8();
    // The comparison ignores case, so "a.PNG" gives a PNG; a name such as "a.jpg" gets BMP
    // content.
    bool png = ext.CompareNoCase(u".png") == 0;
    return (png ? vmx::gdi::WritePng(file, bm->width, bm->height, bm->pixels.data())
                : vmx::gdi::WriteBmp(file, bm->width, bm->height, bm->pixels.data()))
               ? TRUE
               : FALSE;
}
