// Coordinates, hit-testing, the mouse capture and a person's mouse actions.
#include "ui/Mouse.h"

#include "ui/UserInput.h"
#include "ui/Window.h"
#include "ui/WindowPaint.h"
#include "ui/Wnd.h"

namespace {

void OffsetRect(RECT* r, int dx, int dy)
{
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
}

struct MouseState {
    HWND capture = nullptr;
    POINT cursor{0, 0};
};

MouseState& Mouse()
{
    static MouseState state;
    return state;
}

bool IsChild(HWND hwnd)
{
    return (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) != 0;
}

// The screen position of the window's client origin.
POINT Origin(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    return {r.left, r.top};
}

HWND Deepest(HWND hwnd, POINT screen)
{
    std::vector<HWND> children = VmxChildren(hwnd);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!IsChild(*it) || !IsWindowVisible(*it))
            continue;
        RECT r{};
        VmxGetChildRect(*it, &r);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        OffsetRect(&r, origin.x, origin.y);
        if (screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom) {
            // A group box lets the mouse through to what lies under it.
            if (VmxClassName(*it).CompareNoCase(u"Button") == 0 &&
                (GetWindowLongPtrW(*it, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX)
                continue;
            return Deepest(*it, screen);
        }
    }
    return hwnd;
}

void Deliver(HWND target, UINT message, WPARAM wParam, POINT screen)
{
    if (!IsWindow(target))
        return;
    POINT p = screen;
    ScreenToClient(target, &p);
    LPARAM lParam = MAKELPARAM(p.x, p.y);
    MSG msg{target, message, wParam, lParam, 0, screen};
    if (!VmxPreTranslate(&msg) && IsWindow(target))
        SendMessageW(target, message, wParam, lParam);
}

// Who gets a mouse message at the point: the capture holder, else the window under it.
HWND Target(POINT screen)
{
    HWND capture = GetCapture();
    return capture ? capture : WindowFromPoint(screen);
}

} // namespace

BOOL ClientToScreen(HWND hwnd, POINT* point)
{
    if (!IsWindow(hwnd) || !point)
        return FALSE;
    POINT o = Origin(hwnd);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point)
{
    if (!IsWindow(hwnd) || !point)
        return FALSE;
    POINT o = Origin(hwnd);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

HWND WindowFromPoint(POINT point)
{
    std::vector<HWND> tops = VmxTopLevelWindows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        if (!IsWindowVisible(*it))
            continue;
        RECT r{};
        GetWindowRect(*it, &r);
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
            return Deepest(*it, point);
    }
    return nullptr;
}

HWND SetCapture(HWND hwnd)
{
    MouseState& m = Mouse();
    HWND old = GetCapture();
    if (!IsWindow(hwnd) || old == hwnd)
        return old;
    m.capture = hwnd;
    if (old)
        SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture()
{
    MouseState& m = Mouse();
    HWND old = GetCapture();
    m.capture = nullptr;
    if (old)
        SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture()
{
    MouseState& m = Mouse();
    if (m.capture && !IsWindow(m.capture))
        m.capture = nullptr;
    return m.capture;
}

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    *point = Mouse().cursor;
    return TRUE;
}

DWORD GetMessagePos()
{
    POINT p = Mouse().cursor;
    return DWORD(MAKELONG(p.x, p.y));
}

CString VmxUserMouseMove(POINT screen)
{
    Mouse().cursor = screen;
    HWND target = Target(screen);
    if (!target)
        return CString();
    if (!GetCapture() && !IsWindowEnabled(target))
        return CString(); // a disabled window takes no mouse input
    Deliver(target, WM_MOUSEMOVE, 0, screen);
    return CString();
}

CString VmxUserMouseClick(POINT screen)
{
    VmxUserMouseMove(screen);
    HWND target = Target(screen);
    if (!target)
        return u"no window there";
    if (!GetCapture() && !IsWindowEnabled(target))
        return u"disabled";
    Deliver(target, WM_LBUTTONDOWN, MK_LBUTTON, screen);
    // The press may have moved the capture (a control that tracks the button, a popup it opened).
    Deliver(Target(screen), WM_LBUTTONUP, 0, screen);
    return CString();
}

void VmxUserSwitchApplication()
{
    for (HWND top : VmxTopLevelWindows())
        if (IsWindow(top))
            SendMessageW(top, WM_ACTIVATEAPP, FALSE, 0);
}

CString VmxUserKeyToWindow(HWND window, UINT key)
{
    if (!IsWindow(window))
        return u"no such window";
    HWND target = window;
    for (HWND f = GetFocus(); f; f = GetParent(f))
        if (f == window) {
            target = GetFocus();
            break;
        }
    VmxDeliverKey(target, key);
    return CString();
}
