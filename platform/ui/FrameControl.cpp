// The classic scroll arrow frame control.
#include "ui/FrameControl.h"

#include "gdi/Dc.h"
#include "ui/SystemMetrics.h"

#include <algorithm>

namespace {

void Fill(HDC dc, int l, int t, int r, int b, int sysColor)
{
    RECT rect{l, t, r, b};
    FillRect(dc, &rect, GetSysColorBrush(sysColor));
}

// A triangle pointing down (or up) with its widest row 2h - 1 pixels, centred on (cx, cy).
void Triangle(HDC dc, int cx, int cy, int h, bool down, int sysColor)
{
    int top = cy - h / 2;
    for (int i = 0; i < h; ++i) {
        int half = down ? h - 1 - i : i;
        Fill(dc, cx - half, top + i, cx + half + 1, top + i + 1, sysColor);
    }
}

} // namespace

BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state)
{
    UINT kind = state & 0xFF;
    if (!dc || !rect || type != DFC_SCROLL || (kind != DFCS_SCROLLDOWN && kind != DFCS_SCROLLUP))
        return FALSE;
    RECT r = *rect;
    int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return TRUE;
    Fill(dc, r.left, r.top, r.right, r.bottom, COLOR_BTNFACE);
    int shift = 0;
    if (state & DFCS_PUSHED) {
        // Pushed: a flat shadow frame, the glyph moved down and right by one pixel.
        FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
        shift = 1;
    } else {
        Fill(dc, r.left, r.top, r.right, r.top + 1, COLOR_3DLIGHT);
        Fill(dc, r.left, r.top, r.left + 1, r.bottom, COLOR_3DLIGHT);
        Fill(dc, r.left, r.bottom - 1, r.right, r.bottom, COLOR_3DDKSHADOW);
        Fill(dc, r.right - 1, r.top, r.right, r.bottom, COLOR_3DDKSHADOW);
        if (w > 2 && h > 2) {
            Fill(dc, r.left + 1, r.top + 1, r.right - 1, r.top + 2, COLOR_BTNHIGHLIGHT);
            Fill(dc, r.left + 1, r.top + 1, r.left + 2, r.bottom - 1, COLOR_BTNHIGHLIGHT);
            Fill(dc, r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1, COLOR_BTNSHADOW);
            Fill(dc, r.right - 2, r.top + 1, r.right - 1, r.bottom - 1, COLOR_BTNSHADOW);
        }
    }
    int th = std::max(2, (std::min(w, h) + 1) / 4);
    int cx = r.left + w / 2 + shift, cy = r.top + h / 2 + shift;
    bool down = kind == DFCS_SCROLLDOWN;
    if (state & DFCS_INACTIVE) {
        Triangle(dc, cx + 1, cy + 1, th, down, COLOR_BTNHIGHLIGHT);
        Triangle(dc, cx, cy, th, down, COLOR_BTNSHADOW);
    } else {
        Triangle(dc, cx, cy, th, down, COLOR_BTNTEXT);
    }
    return TRUE;
}
