// Decoders of the picture loader: BMP files (uncompressed, 1 to 32 bits per pixel) and JPEG
// files (libjpeg, grey or colour) into 0x00RRGGBB pixels, rows top-down. Damaged or oversized
// pictures are refused.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace vmx::gdi {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The largest picture the decoders accept, in pixels (each side and in all): 16384 a side and
// 64 Mi pixels (256 MiB at 32 bits) in all. Every decoder checks the sides its header gives
// before it allocates anything for the pixels.
constexpr int kMaxPictureSide = 16384;
constexpr long long kMaxPicturePixels = 1LL << 26;
bool FitsPictureLimits(long long width, long long height);

bool IsBmp(std::string_view bytes);
bool IsJpeg(std::string_view bytes);
bool IsPng(std::string_view bytes);
bool DecodeBmp(std::string_view bytes, DecodedPicture& picture);
bool DecodeJpeg(std::string_view bytes, DecodedPicture& picture);

} // namespace vmx::gdi
