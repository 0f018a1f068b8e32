// The "Button" class: push buttons, check boxes and group boxes. A click is a press and a release
// on the button; the release checks an automatic check box and then reports BN_CLICKED.
#include "ui/Controls.h"
#include "ui/Paint.h"

namespace {

struct ButtonState : VmxControlState {
    int check = BST_UNCHECKED;
    bool pressed = false;
};

DWORD Kind(HWND hwnd)
{
    return DWORD(GetWindowLongPtrW(hwnd, GWL_STYLE)) & BS_TYPEMASK;
}

} // namespace

LRESULT VmxButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ButtonState& s = VmxWindowState<ButtonState>(hwnd);
    switch (message) {
    case WM_LBUTTONDOWN:
        if (Kind(hwnd) == BS_GROUPBOX)
            return 0; // a group box lets clicks through to what lies under it
        SetFocus(hwnd);
        s.pressed = true;
        return 0;
    case WM_LBUTTONUP:
        if (!s.pressed)
            return 0;
        s.pressed = false;
        if (Kind(hwnd) == BS_AUTOCHECKBOX)
            s.check = s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        VmxNotifyParent(hwnd, BN_CLICKED);
        return 0;
    case BM_CLICK:
        SendMessageW(hwnd, WM_LBUTTONDOWN, 0, 0);
        SendMessageW(hwnd, WM_LBUTTONUP, 0, 0);
        return 0;
    case BM_GETCHECK: return s.check;
    case WM_PAINT: VmxPaintButton(hwnd); return 0;
    case BM_SETCHECK:
        if (Kind(hwnd) == BS_CHECKBOX || Kind(hwnd) == BS_AUTOCHECKBOX)
            s.check = int(wParam);
        return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
