// AlphaBlend over the device-context layer's surfaces, and the "MSIMG32.DLL" module.
#include "gdi/AlphaBlend.h"

#include "core/Module.h"
#include "gdi/DcState.h"
#include "gdi/Dib.h"

#include <algorithm>
#include <vector>

namespace {

// Scales by alpha / 255 and rounds to the nearest whole number: Times(3, 128) is (384 + 127) / 255
// = 2. With both inputs at most 255, the result fits a byte.
BYTE Times(unsigned value, unsigned alpha)
{
    return BYTE((value * alpha + 127) / 255);
}

// BLENDFUNCTION travels by value; the module's callers take the address of this function.
const bool g_registered = [] {
    VmxRegisterSystemModule(u"MSIMG32.DLL", {{"AlphaBlend", reinterpret_cast<FARPROC>(&AlphaBlend)}});
    return true;
}();

} // namespace

BOOL AlphaBlend(HDC dest, int x, int y, int cx, int cy, HDC source, int sx, int sy, int scx, int scy,
                BLENDFUNCTION blend)
{
    vmx::gdi::Dc* to = vmx::gdi::GetDc(dest);
    vmx::gdi::Dc* from = vmx::gdi::GetDc(source);
    // The size checks also protect the divisions by cx and cy further down.
    if (!to || !from || from->screen || blend.BlendOp != AC_SRC_OVER || blend.BlendFlags != 0 || cx <= 0 || cy <= 0 ||
        scx <= 0 || scy <= 0)
        return FALSE;
    auto* bitmap = vmx::gdi::GetAs<vmx::gdi::Bitmap>(from->state.bitmap);
    if (bitmap)
        bitmap->Sync();
    // Subtracting from the bitmap's size avoids an int overflow that sx + scx could cause. With a
    // width of 100 and scx of 30, the largest accepted sx is 70.
    if (!bitmap || sx < 0 || sy < 0 || sx > bitmap->width - scx || sy > bitmap->height - scy)
        return FALSE;
    auto* dib = dynamic_cast<vmx::gdi::DibSection*>(bitmap);
    const bool sourceAlpha = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    const unsigned constant = blend.SourceConstantAlpha;

    // The source pixels first: source and target may be one bitmap.
    std::vector<std::uint32_t> picked(size_t(cx) * size_t(cy));
    for (int j = 0; j < cy; ++j)
        for (int i = 0; i < cx; ++i) {
            // Truncation picks the source pixel: stretching 2 columns to 4 gives offsets 0, 0, 1,
            // 1. As i stays below cx, the offset stays below scx, and the long long product cannot
            // overflow.
            const int u = sx + int((long long)i * scx / cx), v = sy + int((long long)j * scy / cy);
            picked[size_t(j) * size_t(cx) + size_t(i)] =
                dib && dib->header.biBitCount == 32 ? dib->BitsPixel(u, v)
                                                    : bitmap->pixels[size_t(v) * size_t(bitmap->width) + size_t(u)];
        }

    vmx::gdi::Surface s = vmx::gdi::SurfaceOf(*to);
    if (!s.Empty())
        for (int j = 0; j < cy; ++j)
            for (int i = 0; i < cx; ++i) {
                // Clips pixel by pixel, so a target rectangle may lie partly outside the surface,
                // while the source rectangle must fit its bitmap.
                if (!s.Inside(x + i, y + j))
                    continue;
                std::uint32_t& out = s.pixels[size_t(y + j) * size_t(s.width) + size_t(x + i)];
                const std::uint32_t p = picked[size_t(j) * size_t(cx) + size_t(i)];
                std::uint32_t mixed = 0;
                for (int shift = 0; shift <= 16; shift += 8) {
                    const unsigned src = (p >> shift) & 0xFF, dst = (out >> shift) & 0xFF;
                    unsigned value;
                    if (sourceAlpha) {
                        // The source colour already contains its alpha, so it is scaled by the
                        // constant alone, and the target by what the combined alpha leaves. With
                        // source alpha 128, constant 255, src 100 and dst 200, the result is 100 +
                        // 100 = 200.
                        const unsigned alpha = Times(p >> 24, constant);
                        value = Times(src, constant) + Times(dst, 255 - alpha);
                    } else {
                        value = Times(src, constant) + Times(dst, 255 - constant);
                    }
                    // A colour larger than its alpha can push the sum over 255; without the cap it
                    // would spill into the next channel.
                    mixed |= std::uint32_t(std::min(value, 255u)) << shift;
                }
                // The loop fills three channels, so the target's fourth byte becomes 0.
                out = mixed;
            }
    // An empty surface still gets the call recorded and returns TRUE.
    vmx::gdi::Record(*to, "AlphaBlend", {x, y, cx, cy, sx, sy, scx, scy, blend.SourceConstantAlpha, blend.AlphaFormat},
                     TRUE);
    return TRUE;
}
