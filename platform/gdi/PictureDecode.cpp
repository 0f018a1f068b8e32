// BMP and JPEG decoding for the picture loader and the GDI+ stand-in.
#include "gdi/PictureDecode.h"

#include "gdi/Bitmap.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace vmx::gdi {

bool IsBmp(std::string_view bytes)
{
    return bytes.size() >= sizeof(BITMAPFILEHEADER) && bytes[0] == 'B' && bytes[1] == 'M';
}

bool IsJpeg(std::string_view bytes)
{
    return bytes.size() >= 3 && BYTE(bytes[0]) == 0xFF && BYTE(bytes[1]) == 0xD8 && BYTE(bytes[2]) == 0xFF;
}

bool IsPng(std::string_view bytes)
{
    static const char signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), signature, 8) == 0;
}

bool DecodeBmp(std::string_view bytes, DecodedPicture& picture)
{
    if (!IsBmp(bytes))
        return false;
    // The file header's offset is not trusted: the packed DIB after it says where its bits are.
    const BYTE* dib = reinterpret_cast<const BYTE*>(bytes.data()) + sizeof(BITMAPFILEHEADER);
    const size_t dibSize = bytes.size() - sizeof(BITMAPFILEHEADER);
    // The size is checked from the info header before anything is decoded: a small 1-bit file
    // can claim more pixels than memory holds.
    BITMAPINFOHEADER header;
    if (dibSize < sizeof header)
        return false;
    std::memcpy(&header, dib, sizeof header);
    const long long width = header.biWidth,
                    height = header.biHeight < 0 ? -(long long)header.biHeight : header.biHeight;
    if (!FitsPictureLimits(width, height))
        return false;
    HBITMAP bitmap = VmxBitmapFromDib(dib, dibSize);
    auto* bm = GetAs<Bitmap>(bitmap);
    if (!bm)
        return false;
    picture.width = bm->width;
    picture.height = bm->height;
    picture.pixels = std::move(bm->pixels);
    DeleteObject(bitmap);
    return true;
}

bool FitsPictureLimits(long long width, long long height)
{
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

namespace {

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void JpegFail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Warnings (a premature end of the data among them) are counted, not printed: a picture that
// drew any is refused rather than shown with invented rows.
void JpegWarn(j_common_ptr info, int level)
{
    if (level < 0)
        ++info->err->num_warnings;
}
void JpegNoMessage(j_common_ptr) {}

// Runs between setjmp and a possible longjmp: only C objects live in this frame, and the
// output vector belongs to the caller.
bool DecodeJpegInto(const unsigned char* data, unsigned long size, DecodedPicture* picture,
                    std::vector<unsigned char>* row)
{
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = JpegFail;
    error.mgr.emit_message = JpegWarn;
    error.mgr.output_message = JpegNoMessage;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    if (!FitsPictureLimits(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const int width = int(info.output_width), height = int(info.output_height);
    picture->pixels.assign(size_t(width) * size_t(height), 0);
    row->assign(size_t(width) * 3, 0);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row->data()};
        const int y = int(info.output_scanline);
        if (jpeg_read_scanlines(&info, rows, 1) != 1)
            break;
        std::uint32_t* out = &picture->pixels[size_t(y) * size_t(width)];
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = row->data() + 3 * x;
            out[x] = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        }
    }
    const bool complete = info.output_scanline == info.output_height;
    if (complete)
        jpeg_finish_decompress(&info);
    const bool clean = complete && error.mgr.num_warnings == 0;
    jpeg_destroy_decompress(&info);
    picture->width = width;
    picture->height = height;
    return clean;
}

} // namespace

bool DecodeJpeg(std::string_view bytes, DecodedPicture& picture)
{
    if (!IsJpeg(bytes))
        return false;
    std::vector<unsigned char> row;
    DecodedPicture decoded;
    if (!DecodeJpegInto(reinterpret_cast<const unsigned char*>(bytes.data()), (unsigned long)bytes.size(), &decoded,
                        &row))
        return false;
    picture = std::move(decoded);
    return true;
}

} // namespace vmx::gdi
