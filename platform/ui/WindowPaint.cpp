// Window DCs, redraw requests and class backgrounds.
#include "ui/WindowPaint.h"

#include "ui/OwnerDraw.h"
#include "ui/SystemMetrics.h"
#include "ui/Window.h"
#include "ui/Wnd.h"

#include <algorithm>
#include <map>

namespace {

// A DC handed out for a window that is not being painted now: what is drawn into it is seen by
// nobody (the next picture paints the window again), but text can be measured in it.
struct LooseDc {
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
};

struct Painter {
    std::map<HDC, LooseDc> loose;
    std::map<std::u16string, int> backgrounds;
};

HDC WindowDc(HWND hwnd);
int ReleaseWindowDc(HWND hwnd, HDC dc);

Painter& ThePainter()
{
    static auto* painter = [] {
        auto* p = new Painter;
        // A dialog is erased with the face colour before it paints, whoever handles its WM_PAINT.
        p->backgrounds[u"#32770"] = COLOR_BTNFACE;
        VmxSetWindowDcHooks({&WindowDc, &ReleaseWindowDc});
        return p;
    }();
    return *painter;
}

// Window DCs work from the start, before any window has painted.
[[maybe_unused]] const bool hooksInstalled = (ThePainter(), true);

// During a paint the window's DC is the one its picture is drawn into.
HDC WindowDc(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return nullptr;
    if (HDC painting = BeginPaint(hwnd, nullptr))
        return painting;
    RECT client{};
    GetClientRect(hwnd, &client);
    HDC dc = CreateCompatibleDC(nullptr);
    LooseDc loose;
    loose.bitmap = CreateCompatibleBitmap(dc, std::max(1, int(client.right)), std::max(1, int(client.bottom)));
    loose.previous = SelectObject(dc, loose.bitmap);
    // A window's DC starts with the dialog font, as a control's would with WM_SETFONT.
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    ThePainter().loose[dc] = loose;
    return dc;
}

int ReleaseWindowDc(HWND hwnd, HDC dc)
{
    auto& loose = ThePainter().loose;
    auto it = loose.find(dc);
    if (it == loose.end())
        return dc && BeginPaint(hwnd, nullptr) == dc ? 1 : 0;
    SelectObject(dc, it->second.previous);
    DeleteObject(it->second.bitmap);
    DeleteDC(dc);
    loose.erase(it);
    return 1;
}

std::u16string Fold(const CString& name)
{
    std::u16string folded(name.str());
    for (char16_t& c : folded)
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
    return folded;
}

} // namespace

void VmxSetClassBackground(LPCWSTR className, int sysColor)
{
    ThePainter().backgrounds[Fold(className ? className : u"")] = sysColor;
}

void VmxEraseClassBackground(HWND hwnd, HDC dc)
{
    auto& backgrounds = ThePainter().backgrounds;
    auto it = backgrounds.find(Fold(VmxClassName(hwnd)));
    if (it == backgrounds.end())
        return;
    RECT all{};
    GetClientRect(hwnd, &all);
    HBRUSH brush = CreateSolidBrush(GetSysColor(it->second));
    FillRect(dc, &all, brush);
    DeleteObject(brush);
}

BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL)
{
    return IsWindow(hwnd);
}

BOOL ValidateRect(HWND hwnd, const RECT*)
{
    return IsWindow(hwnd);
}

BOOL UpdateWindow(HWND hwnd)
{
    return IsWindow(hwnd);
}

BOOL RedrawWindow(HWND hwnd, const RECT*, HRGN, UINT)
{
    return IsWindow(hwnd);
}
