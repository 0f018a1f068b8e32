#include "grid/GridScrollBar.h"

#include "ui/FrameControl.h"
#include "ui/Mouse.h"
#include "ui/Painter.h"
#include "ui/SystemMetrics.h"
#include "ui/Window.h"

#include <algorithm>

namespace {

// A thumb is never drawn thinner than this, so that a person can still take hold of it.
const int kMinThumb = 8;

struct ScrollBarState : VmxControlState {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    bool tracking = false; // the button went down on the thumb and is still down
    bool pressed = false;  // the button went down elsewhere on the bar
    int grip = 0;          // where the thumb was taken, from its top
};

// The highest position: the last page shows whole there.
int MaxPos(const SCROLLINFO& si)
{
    return std::max(si.nMin, si.nMax - std::max(int(si.nPage) - 1, 0));
}

struct Geometry {
    int width, height, arrow, shaft;
};

Geometry Measure(HWND bar)
{
    RECT client{};
    GetClientRect(bar, &client);
    int width = client.right, height = client.bottom;
    // Square arrow buttons; a bar shorter than two of them shares its height between them.
    int arrow = std::min(width, height / 2);
    return {width, height, arrow, std::max(0, height - 2 * arrow)};
}

// The thumb's top and length in the shaft for a position, as Windows sizes it: its length is
// to the shaft's as the page is to the range, and its travel is to the shaft's free length as
// the position is to the highest one. Length 0 when the shaft has no room for it.
std::pair<int, int> Thumb(const Geometry& g, const SCROLLINFO& si, int pos)
{
    long long range = (long long)si.nMax - si.nMin + 1;
    if (range <= 0)
        return {g.arrow, 0};
    int length = si.nPage == 0 ? GetSystemMetrics(SM_CYVTHUMB)
                               : int(std::min<long long>(g.shaft, g.shaft * (long long)si.nPage / range));
    length = std::max(length, kMinThumb);
    if (length > g.shaft || si.nPage >= range)
        return {g.arrow, 0};
    long long travel = (long long)MaxPos(si) - si.nMin;
    int offset =
        travel > 0 ? int((long long)(g.shaft - length) * (std::clamp(pos, si.nMin, MaxPos(si)) - si.nMin) / travel) : 0;
    return {g.arrow + offset, length};
}

// The position whose thumb lies nearest to a thumb top dragged to `top`.
int PosAt(const Geometry& g, const SCROLLINFO& si, int length, int top)
{
    int free = g.shaft - length;
    long long travel = (long long)MaxPos(si) - si.nMin;
    if (free <= 0 || travel <= 0)
        return si.nMin;
    int moved = std::clamp(top - g.arrow, 0, free);
    return si.nMin + int((moved * travel + free / 2) / free);
}

void Report(HWND bar, int request, int pos = 0)
{
    SendMessageW(GetParent(bar), WM_VSCROLL, MAKEWPARAM(request, pos), reinterpret_cast<LPARAM>(bar));
}

void Paint(HWND bar, const ScrollBarState& s)
{
    VmxPainter p(bar);
    if (!p)
        return;
    Geometry g = Measure(bar);
    p.Fill(p.client(), GetSysColor(COLOR_3DLIGHT));
    RECT up{0, 0, g.width, g.arrow}, down{0, g.height - g.arrow, g.width, g.height};
    DrawFrameControl(p.dc(), &up, DFC_SCROLL, DFCS_SCROLLUP);
    DrawFrameControl(p.dc(), &down, DFC_SCROLL, DFCS_SCROLLDOWN);
    auto [top, length] = Thumb(g, s.info, s.tracking ? s.info.nTrackPos : s.info.nPos);
    if (length > 0) {
        RECT thumb{0, top, g.width, top + length};
        DrawFrameControl(p.dc(), &thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
    }
}

LRESULT OnButtonDown(HWND bar, ScrollBarState& s, int y)
{
    Geometry g = Measure(bar);
    auto [top, length] = Thumb(g, s.info, s.info.nPos);
    SetCapture(bar);
    if (length > 0 && y >= top && y < top + length) {
        s.tracking = true;
        s.grip = y - top;
        s.info.nTrackPos = s.info.nPos;
        return 0;
    }
    s.pressed = true;
    if (y < g.arrow)
        Report(bar, SB_LINEUP);
    else if (y >= g.height - g.arrow)
        Report(bar, SB_LINEDOWN);
    else if (length > 0)
        Report(bar, y < top ? SB_PAGEUP : SB_PAGEDOWN);
    return 0;
}

LRESULT OnMouseMove(HWND bar, ScrollBarState& s, int y)
{
    if (!s.tracking)
        return 0;
    Geometry g = Measure(bar);
    int length = Thumb(g, s.info, s.info.nPos).second;
    int pos = PosAt(g, s.info, length, y - s.grip);
    if (pos != s.info.nTrackPos) {
        s.info.nTrackPos = pos;
        Report(bar, SB_THUMBTRACK, pos);
    }
    return 0;
}

LRESULT OnButtonUp(HWND bar, ScrollBarState& s)
{
    bool tracking = s.tracking, pressed = s.pressed;
    s.tracking = s.pressed = false;
    if (GetCapture() == bar)
        ReleaseCapture();
    if (tracking)
        Report(bar, SB_THUMBPOSITION, s.info.nTrackPos);
    if (tracking || pressed)
        Report(bar, SB_ENDSCROLL);
    return 0;
}

LRESULT SetInfo(ScrollBarState& s, const SCROLLINFO& in)
{
    SCROLLINFO& si = s.info;
    if (in.fMask & SIF_RANGE) {
        si.nMin = in.nMin;
        si.nMax = std::max(in.nMin, in.nMax);
    }
    if (in.fMask & SIF_PAGE)
        si.nPage = in.nPage;
    // The page never exceeds the range, and the position stays where a whole page shows.
    unsigned long long range = (unsigned long long)((long long)si.nMax - si.nMin + 1);
    si.nPage = UINT(std::min<unsigned long long>(si.nPage, range));
    if (in.fMask & SIF_POS)
        si.nPos = in.nPos;
    si.nPos = std::clamp(si.nPos, si.nMin, MaxPos(si));
    return si.nPos;
}

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ScrollBarState& s = VmxWindowState<ScrollBarState>(hwnd);
    switch (message) {
    case SBM_SETSCROLLINFO:
        if (!lParam)
            return 0;
        return SetInfo(s, *reinterpret_cast<const SCROLLINFO*>(lParam));
    case SBM_GETSCROLLINFO: {
        auto* out = reinterpret_cast<SCROLLINFO*>(lParam);
        if (!out)
            return FALSE;
        UINT mask = out->fMask;
        if (mask & SIF_RANGE)
            out->nMin = s.info.nMin, out->nMax = s.info.nMax;
        if (mask & SIF_PAGE)
            out->nPage = s.info.nPage;
        if (mask & SIF_POS)
            out->nPos = s.info.nPos;
        if (mask & SIF_TRACKPOS)
            out->nTrackPos = s.tracking ? s.info.nTrackPos : s.info.nPos;
        return TRUE;
    }
    case WM_LBUTTONDOWN: return OnButtonDown(hwnd, s, GET_Y_LPARAM(lParam));
    case WM_MOUSEMOVE: return OnMouseMove(hwnd, s, GET_Y_LPARAM(lParam));
    case WM_LBUTTONUP: return OnButtonUp(hwnd, s);
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            s.tracking = s.pressed = false;
        return 0;
    case WM_PAINT: Paint(hwnd, s); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace

void VmxRegisterGridScrollBar()
{
    static const bool registered = VmxRegisterClass(VMX_PGRID_SCROLLBAR_CLASS, ScrollBarProc);
    (void)registered;
}
