// AlphaBlend: premultiplied source colour over the target, the constant alpha, stretching, the
// refused calls, and the "MSIMG32.DLL" module that exports it.
#include "gdi/AlphaBlend.h"
#include "gdi/Dib.h"

#include "support/Canvas.h"

#include "core/Module.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A 32-bit DIB section of one row of pixels 0xAARRGGBB, selected in a memory DC.
struct Source {
    HDC dc = nullptr;
    HBITMAP dib = nullptr;
    HGDIOBJ old = nullptr;
    explicit Source(const std::vector<std::uint32_t>& row)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = LONG(row.size());
        info.bmiHeader.biHeight = 1;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        std::memcpy(bits, row.data(), row.size() * 4);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, dib);
    }
    ~Source()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(dib);
    }
};

TEST(AlphaBlend, PremultipliedSourceOverTheTarget)
{
    // Target (R 200, G 100, B 50) everywhere. Per channel: src + dst x (255 - alpha) / 255, and
    // with a constant alpha k < 255 the source (alpha included) is first scaled by k / 255.
    struct Case {
        const char* name;
        std::uint32_t source; // 0xAARRGGBB, premultiplied
        BYTE constant;
        BYTE format;
        COLORREF expected;
    } cases[] = {
        {"opaque", 0xFF102030, 255, AC_SRC_ALPHA, RGB(0x10, 0x20, 0x30)},
        {"transparent", 0x00000000, 255, AC_SRC_ALPHA, RGB(200, 100, 50)},
        // Half red: 128 + 200 x 127/255 (99.6 -> 100) = 228; 0 + 49.8 -> 50; 0 + 24.9 -> 25.
        {"half red", 0x80800000, 255, AC_SRC_ALPHA, RGB(228, 50, 25)},
        // A straight colour handed over as it is brightens: 255 + 100 is held at 255.
        {"straight colour saturates", 0x8000FF00, 255, AC_SRC_ALPHA, RGB(100, 255, 25)},
        // k = 51 (0.2): red 255 x 0.2 = 51, alpha 255 x 0.2 = 51; 200 x 204/255 = 160 -> 211;
        // 100 x 0.8 = 80; 50 x 0.8 = 40.
        {"constant alpha with source alpha", 0xFFFF0000, 51, AC_SRC_ALPHA, RGB(211, 80, 40)},
        // No source alpha: a mix by k alone, whatever the fourth byte says.
        {"constant alpha only", 0x00FF0000, 51, 0, RGB(211, 80, 40)},
    };
    for (const Case& c : cases) {
        Canvas canvas(2, 1, RGB(200, 100, 50));
        Source source({c.source});
        EXPECT_TRUE(AlphaBlend(canvas.dc, 1, 0, 1, 1, source.dc, 0, 0, 1, 1,
                               BLENDFUNCTION{AC_SRC_OVER, 0, c.constant, c.format}))
            << c.name;
        EXPECT_EQ(canvas.At(1, 0), c.expected) << c.name;
        EXPECT_EQ(canvas.At(0, 0), RGB(200, 100, 50)) << c.name;
    }
}

TEST(AlphaBlend, StretchesTheSourceRectangle)
{
    Canvas canvas(4, 2, RGB(0, 0, 0));
    Source source({0xFFFF0000, 0xFF00FF00, 0xFF0000FF});
    // Source pixels 1 and 2 stretched over 4 x 2: two columns of each.
    ASSERT_TRUE(
        AlphaBlend(canvas.dc, 0, 0, 4, 2, source.dc, 1, 0, 2, 1, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}));
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(canvas.At(0, y), RGB(0, 255, 0));
        EXPECT_EQ(canvas.At(1, y), RGB(0, 255, 0));
        EXPECT_EQ(canvas.At(2, y), RGB(0, 0, 255));
        EXPECT_EQ(canvas.At(3, y), RGB(0, 0, 255));
    }
}

TEST(AlphaBlend, RefusedCallsDrawNothing)
{
    Canvas canvas(2, 2, RGB(9, 9, 9));
    Source source({0xFFFFFFFF, 0xFFFFFFFF});
    const BLENDFUNCTION over{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    struct Case {
        const char* name;
        int cx, cy, sx, sy, scx, scy;
        BLENDFUNCTION blend;
    } cases[] = {
        {"source beyond the bitmap", 2, 1, 1, 0, 2, 1, over},
        {"negative source origin", 1, 1, -1, 0, 1, 1, over},
        {"no width", 0, 1, 0, 0, 1, 1, over},
        {"no source height", 1, 1, 0, 0, 1, 0, over},
        {"another operation", 1, 1, 0, 0, 1, 1, BLENDFUNCTION{1, 0, 255, AC_SRC_ALPHA}},
        {"flags set", 1, 1, 0, 0, 1, 1, BLENDFUNCTION{AC_SRC_OVER, 1, 255, AC_SRC_ALPHA}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(AlphaBlend(canvas.dc, 0, 0, c.cx, c.cy, source.dc, c.sx, c.sy, c.scx, c.scy, c.blend)) << c.name;
    EXPECT_FALSE(AlphaBlend(canvas.dc, 0, 0, 1, 1, nullptr, 0, 0, 1, 1, over));
    EXPECT_EQ(canvas.Count(RGB(9, 9, 9)), 4);
}

TEST(AlphaBlend, TheModuleExportsIt)
{
    HMODULE module = LoadLibraryW(u"msimg32.dll");
    ASSERT_NE(module, nullptr);
    using Fn = BOOL (*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
    auto fn = reinterpret_cast<Fn>(GetProcAddress(module, "AlphaBlend"));
    ASSERT_NE(fn, nullptr);
    Canvas canvas(1, 1, RGB(0, 0, 0));
    Source source({0xFF445566});
    EXPECT_TRUE(fn(canvas.dc, 0, 0, 1, 1, source.dc, 0, 0, 1, 1, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}));
    EXPECT_EQ(canvas.At(0, 0), RGB(0x44, 0x55, 0x66));
    FreeLibrary(module);
}

} // namespace
