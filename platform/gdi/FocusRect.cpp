// The focus rectangle as a pixel pattern over the DC's surface.
#include "gdi/FocusRect.h"

#include "gdi/DcState.h"

namespace {

void Invert(vmx::gdi::Surface& s, int x, int y)
{
    if (s.Inside(x, y))
        s.pixels[size_t(y) * size_t(s.width) + size_t(x)] ^= 0xFFFFFF;
}

} // namespace

BOOL DrawFocusRect(HDC hdc, const RECT* rect)
{
    vmx::gdi::Dc* dc = vmx::gdi::GetDc(hdc);
    if (!dc || !rect)
        return FALSE;
    vmx::gdi::Surface s = vmx::gdi::SurfaceOf(*dc);
    int l = rect->left, t = rect->top, r = rect->right - 1, b = rect->bottom - 1;
    if (!s.Empty() && l <= r && t <= b) {
        // Dots on the pixels whose coordinates sum to an even number, each pixel once.
        for (int x = l; x <= r; ++x) {
            if (((x + t) & 1) == 0)
                Invert(s, x, t);
            if (b != t && ((x + b) & 1) == 0)
                Invert(s, x, b);
        }
        for (int y = t + 1; y < b; ++y) {
            if (((l + y) & 1) == 0)
                Invert(s, l, y);
            if (r != l && ((r + y) & 1) == 0)
                Invert(s, r, y);
        }
    }
    vmx::gdi::Record(*dc, "DrawFocusRect", {rect->left, rect->top, rect->right, rect->bottom}, TRUE);
    return TRUE;
}
