// A PNG the host wrote, read back with libpng as 0x00RRGGBB pixels, rows top-down.
#pragma once
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

struct Png {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb; // 0x00RRGGBB
    int Count(std::uint32_t colour) const
    {
        int n = 0;
        for (std::uint32_t p : rgb)
            n += p == colour;
        return n;
    }
};

// A failed read gives a Png of size 0 by 0 with no pixels, so a caller's size check fails.
inline Png ReadPng(const std::string& path)
{
    Png out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return out;
    // The format must be set before PNG_IMAGE_SIZE, which depends on it: three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr))
        return out;
    out.width = int(image.width);
    out.height = int(image.height);
    // The bytes FF, AD, 37 become 0xFFAD37.
    for (size_t i = 0; i + 2 < bytes.size(); i += 3)
        out.rgb.push_back(std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1]) << 8 | bytes[i + 2]);
    return out;
}
