// Copying pixels between device contexts: BitBlt, StretchBlt in its stretch modes, and drawing
// an image of an image list through its mask.
#include "gdi/Dc.h"
#include "gdi/DcState.h"

#include <algorithm>
#include <cmath>
#include <vector>

using vmx::gdi::Dc;
using vmx::gdi::GetDc;
using vmx::gdi::Record;

namespace {

struct Source {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    std::uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// The two DCs of a blit and a copy of the source's pixels (the two may share a bitmap).
struct Blit {
    Dc* dc = nullptr;
    std::vector<std::uint32_t> copy;
    Source src;
    bool Open(HDC target, HDC source, DWORD rop)
    {
        dc = GetDc(target);
        Dc* from = GetDc(source);
        if (!dc || !from || rop != SRCCOPY)
            return false;
        auto* bm = vmx::gdi::GetAs<vmx::gdi::Bitmap>(from->state.bitmap);
        if (from->screen || !bm)
            return false;
        bm->Sync();
        copy = bm->pixels;
        src = {copy.data(), bm->width, bm->height};
        return true;
    }
};

void Put(vmx::gdi::Surface& s, int x, int y, std::uint32_t pixel)
{
    if (s.Inside(x, y))
        s.pixels[size_t(y) * size_t(s.width) + size_t(x)] = pixel & 0xFFFFFF;
}

// The average of the source area [x0, x1) x [y0, y1), weighting partly covered pixels.
std::uint32_t AreaAverage(const Source& src, double x0, double x1, double y0, double y1)
{
    double sum[3] = {0, 0, 0}, total = 0;
    for (int y = int(std::floor(y0)); y < int(std::ceil(y1)); ++y) {
        const double wy = std::min(y1, y + 1.0) - std::max(y0, double(y));
        for (int x = int(std::floor(x0)); x < int(std::ceil(x1)); ++x) {
            if (!src.Inside(x, y))
                continue;
            const double w = wy * (std::min(x1, x + 1.0) - std::max(x0, double(x)));
            const std::uint32_t p = src.At(x, y);
            for (int c = 0; c < 3; ++c)
                sum[c] += w * ((p >> (8 * c)) & 0xFF);
            total += w;
        }
    }
    if (total <= 0)
        return 0;
    std::uint32_t out = 0;
    for (int c = 0; c < 3; ++c)
        out |= std::uint32_t(std::clamp(int(std::lround(sum[c] / total)), 0, 255)) << (8 * c);
    return out;
}

} // namespace

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC source, int sx, int sy, DWORD rop)
{
    Blit b;
    if (cx < 0 || cy < 0 || !b.Open(hdc, source, rop))
        return FALSE;
    Dc* dc = b.dc;
    const Source& src = b.src;
    vmx::gdi::Surface s = vmx::gdi::SurfaceOf(*dc);
    // Only the part of the area that the source holds is copied: the loops cover no more.
    const int j0 = int(std::max<long long>(0, -(long long)sy)),
              j1 = int(std::min<long long>(cy, (long long)src.height - sy));
    const int i0 = int(std::max<long long>(0, -(long long)sx)),
              i1 = int(std::min<long long>(cx, (long long)src.width - sx));
    if (!s.Empty())
        for (int j = j0; j < j1; ++j)
            for (int i = i0; i < i1; ++i)
                Put(s, x + i, y + j, src.At(sx + i, sy + j));
    Record(*dc, "BitBlt", {x, y, cx, cy, sx, sy, (long long)rop}, TRUE);
    return TRUE;
}

BOOL StretchBlt(HDC hdc, int x, int y, int cx, int cy, HDC source, int sx, int sy, int scx, int scy, DWORD rop)
{
    Blit b;
    if (cx <= 0 || cy <= 0 || scx <= 0 || scy <= 0 || !b.Open(hdc, source, rop))
        return FALSE;
    Dc* dc = b.dc;
    const Source& src = b.src;
    vmx::gdi::Surface s = vmx::gdi::SurfaceOf(*dc);
    const int mode = dc->state.stretchMode;
    if (!s.Empty()) {
        for (int j = 0; j < cy; ++j) {
            const double y0 = sy + double(j) * scy / cy, y1 = sy + double(j + 1) * scy / cy;
            for (int i = 0; i < cx; ++i) {
                if (!s.Inside(x + i, y + j))
                    continue;
                const double x0 = sx + double(i) * scx / cx, x1 = sx + double(i + 1) * scx / cx;
                std::uint32_t p = 0;
                if (mode == HALFTONE) {
                    p = AreaAverage(src, x0, x1, y0, y1);
                } else {
                    // The source pixels whose start falls under this target pixel: the first one
                    // when enlarging or in COLORONCOLOR, all of them ANDed or ORed otherwise.
                    const int ix0 = sx + int(std::floor(double(i) * scx / cx));
                    const int iy0 = sy + int(std::floor(double(j) * scy / cy));
                    const int ix1 = std::max(ix0 + 1, sx + int(std::ceil(double(i + 1) * scx / cx)));
                    const int iy1 = std::max(iy0 + 1, sy + int(std::ceil(double(j + 1) * scy / cy)));
                    bool first = true;
                    for (int v = iy0; v < (mode == COLORONCOLOR ? iy0 + 1 : iy1); ++v)
                        for (int u = ix0; u < (mode == COLORONCOLOR ? ix0 + 1 : ix1); ++u) {
                            if (!src.Inside(u, v))
                                continue;
                            const std::uint32_t q = src.At(u, v);
                            p = first ? q : mode == WHITEONBLACK ? (p | q) : (p & q);
                            first = false;
                        }
                }
                Put(s, x + i, y + j, p);
            }
        }
    }
    Record(*dc, "StretchBlt", {x, y, cx, cy, sx, sy, scx, scy, (long long)rop, mode}, TRUE);
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int i, HDC hdc, int x, int y, UINT style)
{
    Dc* dc = GetDc(hdc);
    vmx::gdi::ImageList* il = vmx::gdi::GetImageList(list);
    if (!dc || !il || i < 0 || i >= int(il->images.size()))
        return FALSE;
    const vmx::gdi::ImageListImage& img = il->images[size_t(i)];
    // A 16-bit list keeps five bits of each channel.
    const bool sixteen = (il->flags & 0xFE) == ILC_COLOR16;
    vmx::gdi::Surface s = vmx::gdi::SurfaceOf(*dc);
    if (!s.Empty())
        for (int v = 0; v < il->cy; ++v)
            for (int u = 0; u < il->cx; ++u) {
                const size_t at = size_t(v) * size_t(il->cx) + size_t(u);
                if (!img.mask.empty() && img.mask[at])
                    continue;
                std::uint32_t p = img.pixels[at];
                if (sixteen) {
                    std::uint32_t q = 0;
                    for (int c = 0; c < 3; ++c) {
                        const std::uint32_t five = ((p >> (8 * c)) & 0xFF) >> 3;
                        q |= ((five << 3) | (five >> 2)) << (8 * c);
                    }
                    p = q;
                }
                Put(s, x + u, y + v, p);
            }
    Record(*dc, "ImageList_Draw", {i, x, y, (long long)style}, TRUE);
    return TRUE;
}

BOOL CImageList::Draw(CDC* dc, int image, POINT at, UINT style)
{
    return dc ? ImageList_Draw(m_hImageList, image, dc->m_hDC, at.x, at.y, style) : FALSE;
}
