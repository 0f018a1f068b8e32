// The raster under the device contexts: filling and blending pixels of a selected bitmap.
#include "gdi/Bitmap.h"
#include "gdi/DcState.h"

#include <algorithm>

namespace vmx::gdi {

Surface SurfaceOf(Dc& dc)
{
    Surface s;
    auto* bm = GetAs<Bitmap>(dc.state.bitmap);
    if (dc.screen || !bm || bm->pixels.empty())
        return s;
    bm->Sync();
    s.pixels = bm->pixels.data();
    s.width = bm->width;
    s.height = bm->height;
    s.limit = {0, 0, bm->width, bm->height};
    if (dc.state.clipped)
        s = Limited(s, dc.state.clip);
    return s;
}

Surface Limited(Surface s, const RECT& r)
{
    s.limit.left = std::max(s.limit.left, r.left);
    s.limit.top = std::max(s.limit.top, r.top);
    s.limit.right = std::min(s.limit.right, r.right);
    s.limit.bottom = std::min(s.limit.bottom, r.bottom);
    return s;
}

void Surface::Fill(int left, int top, int right, int bottom, COLORREF color)
{
    if (!pixels)
        return;
    left = std::max(left, int(limit.left));
    top = std::max(top, int(limit.top));
    right = std::min(right, int(limit.right));
    bottom = std::min(bottom, int(limit.bottom));
    if (left >= right)
        return;
    const std::uint32_t p = PixelOf(color);
    for (int y = top; y < bottom; ++y)
        std::fill(pixels + size_t(y) * size_t(width) + size_t(left), pixels + size_t(y) * size_t(width) + size_t(right),
                  p);
}

void Surface::Blend(int x, int y, COLORREF color, int coverage)
{
    if (coverage <= 0 || !Inside(x, y))
        return;
    std::uint32_t& d = pixels[size_t(y) * size_t(width) + size_t(x)];
    if (coverage >= 255) {
        d = PixelOf(color);
        return;
    }
    const std::uint32_t s = PixelOf(color);
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int dc = int((d >> shift) & 0xFF), sc = int((s >> shift) & 0xFF);
        const int v = dc + ((sc - dc) * coverage + (sc >= dc ? 127 : -127)) / 255;
        out |= std::uint32_t(std::clamp(v, 0, 255)) << shift;
    }
    d = out;
}

} // namespace vmx::gdi
