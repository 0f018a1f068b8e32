// Writing pixels to PNG (libpng) and 24-bit BMP files. Pixels are 0x00RRGGBB, rows top-down.
#pragma once
#include "core/CString.h"
#include "core/WinTypes.h"

#include <cstdint>
#include <string>

namespace vmx::gdi {

bool WritePng(const std::string& path, int width, int height, const std::uint32_t* pixels);
bool WriteBmp(const std::string& path, int width, int height, const std::uint32_t* pixels);
// The bytes of a 24-bit BMP file.
std::string EncodeBmp(int width, int height, const std::uint32_t* pixels);

} // namespace vmx::gdi

// Writes a bitmap as PNG or BMP, chosen by the file's extension (".png", else BMP).
BOOL VmxSaveBitmap(HBITMAP bitmap, const CString& path);
