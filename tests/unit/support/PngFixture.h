// Writes small PNG files for tests with libpng: any colour type and bit depth, an optional
// palette, tRNS chunk and Adam7 interlacing, from rows given as PNG packs them.
#pragma once
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <string>
#include <vector>

struct PngSpec {
    int width = 1;
    int height = 1;
    int colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    bool interlace = false;
    std::vector<std::uint8_t> rows; // height rows of packed samples, no filter bytes
    std::vector<png_color> palette;
    std::vector<std::uint8_t> paletteAlpha; // tRNS of a palette image
    bool hasTransparentColour = false;      // tRNS of a grey or RGB image
    png_color_16 transparentColour{};
};

inline PngSpec MakePng(int width, int height, int colourType, int bitDepth)
{
    PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.colourType = colourType;
    spec.bitDepth = bitDepth;
    return spec;
}

namespace png_fixture_detail {

inline void Append(png_structp png, png_bytep data, png_size_t size)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}
inline void Flush(png_structp) {}

inline bool Encode(const PngSpec* spec, std::string* out, std::vector<png_bytep>* rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, Append, Flush);
    png_set_IHDR(png, info, png_uint_32(spec->width), png_uint_32(spec->height), spec->bitDepth, spec->colourType,
                 spec->interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!spec->palette.empty())
        png_set_PLTE(png, info, spec->palette.data(), int(spec->palette.size()));
    if (!spec->paletteAlpha.empty())
        png_set_tRNS(png, info, spec->paletteAlpha.data(), int(spec->paletteAlpha.size()), nullptr);
    if (spec->hasTransparentColour)
        png_set_tRNS(png, info, nullptr, 0, &spec->transparentColour);
    png_write_info(png, info);
    if (spec->bitDepth == 16)
        png_set_swap(png); // 16-bit samples are given little-endian below
    png_write_image(png, rows->data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace png_fixture_detail

// The PNG file's bytes; empty when libpng refused the description. 16-bit samples in `rows`
// are little-endian.
inline std::string EncodePng(const PngSpec& spec)
{
    const int channels = spec.colourType == PNG_COLOR_TYPE_RGB_ALPHA    ? 4
                         : spec.colourType == PNG_COLOR_TYPE_RGB        ? 3
                         : spec.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                        : 1;
    const size_t rowBytes = (size_t(spec.width) * size_t(channels) * size_t(spec.bitDepth) + 7) / 8;
    if (spec.rows.size() != rowBytes * size_t(spec.height))
        return {};
    std::vector<std::uint8_t> copy = spec.rows;
    std::vector<png_bytep> rows;
    for (int y = 0; y < spec.height; ++y)
        rows.push_back(copy.data() + rowBytes * size_t(y));
    std::string out;
    if (!png_fixture_detail::Encode(&spec, &out, &rows))
        return {};
    return out;
}
