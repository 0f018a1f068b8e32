// Draws the plug-in's toolbar picture as a 24-bit BMP file:
//   toolbar.bmp  16 x 16, three orange rating bars of falling length on light grey (#C0C0C0)
//
//   vmx_draw_verdicta_bitmaps OUTPUT_FOLDER
#include "gdi/BitmapFile.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vmx_draw_verdicta_bitmaps OUTPUT_FOLDER\n");
        return 2;
    }
    const int size = 16;
    std::vector<std::uint32_t> pixels(size * size, 0xC0C0C0);
    const int lengths[] = {14, 10, 6};
    for (int bar = 0; bar < 3; ++bar) {
        const int top = 2 + bar * 5;
        for (int y = top; y < top + 3; ++y)
            for (int x = 1; x < 1 + lengths[bar]; ++x)
                pixels[size_t(y) * size + size_t(x)] = y == top || x == 1 || x == lengths[bar] ? 0xC86400 : 0xFF9A1E;
    }
    const std::string path = std::string(argv[1]) + "/toolbar.bmp";
    if (!vmx::gdi::WriteBmp(path, size, size, pixels.data())) {
        std::fprintf(stderr, "vmx_draw_verdicta_bitmaps: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
