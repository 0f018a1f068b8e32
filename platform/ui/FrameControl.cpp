// The classic scroll arrow and push-button frame controls.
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

// A button face: raised edges, or a flat shadow frame when pushed.
void Face(HDC dc, const RECT& r, bool pushed)
{
    int w = r.right - r.left, h = r.bottom - r.top;
    Fill(dc, r.left, r.top, r.right, r.bottom, COLOR_BTNFACE);
    if (pushed) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
        return;
    }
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

} // namespace

BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state)
{
    UINT kind = state & 0xFF;
    bool arrow = type == DFC_SCROLL && (kind == DFCS_SCROLLDOWN || kind == DFCS_SCROLLUP);
    bool push = type == DFC_BUTTON && kind == DFCS_BUTTONPUSH;
    if (!dc || !rect || (!arrow && !push))
        return FALSE;
    RECT r = *rect;
    int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return TRUE;
    Face(dc, r, (state & DFCS_PUSHED) != 0);
    if (push)
        return TRUE;
    // Pushed, the glyph moves down and right by one pixel.
    int shift = (state & DFCS_PUSHED) ? 1 : 0;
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
