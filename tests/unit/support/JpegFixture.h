// Writes small JPEG files for tests with libjpeg from 0x00RRGGBB pixels, rows top-down.
#pragma once
#include <cstdio>
#include <jpeglib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Compresses the pixels row by row into a memory buffer and returns the file's bytes as a string.
// The vector must hold at least width times height pixels, as no size is checked.
inline std::string EncodeJpeg(int width, int height, const std::vector<std::uint32_t>& pixels, int quality = 95)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // Set before the compressor is created, because creation already reports errors through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // A null buffer makes libjpeg allocate one with malloc and enlarge it as needed; the caller
    // has to free it.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
            // Samples go out as red, green, blue; the top byte of the pixel is ignored.
            row[size_t(x) * 3] = (unsigned char)(p >> 16);
            row[size_t(x) * 3 + 1] = (unsigned char)(p >> 8);
            row[size_t(x) * 3 + 2] = (unsigned char)p;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}
