// The "Button" class: push buttons, check boxes and group boxes. A click is a press and a release
// on the button; the release checks an automatic check box and then reports BN_CLICKED.
#include "ui/Controls.h"
#include "ui/OwnerDraw.h"
#include "ui/Paint.h"
#include "ui/WindowPaint.h"

namespace {

struct ButtonState : VmxControlState {
    int check = BST_UNCHECKED;
    bool pressed = false;
};

DWORD Kind(HWND hwnd)
{
    return DWORD(GetWindowLongPtrW(hwnd, GWL_STYLE)) & BS_TYPEMASK;
}

// An owner-drawn button's look follows its pressed, focus and enabled states.
void Restyle(HWND hwnd)
{
    if (Kind(hwnd) == BS_OWNERDRAW)
        InvalidateRect(hwnd, nullptr, TRUE);
}

void DrawOwnerDrawn(HWND hwnd, const ButtonState& s)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = UINT(GetDlgCtrlID(hwnd));
    item.itemAction = ODA_DRAWENTIRE;
    if (s.pressed)
        item.itemState |= ODS_SELECTED;
    if (GetFocus() == hwnd)
        item.itemState |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd))
        item.itemState |= ODS_DISABLED;
    item.hwndItem = hwnd;
    item.hDC = dc;
    GetClientRect(hwnd, &item.rcItem);
    if (HWND parent = GetParent(hwnd))
        SendMessageW(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    EndPaint(hwnd, &ps);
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
        // The control that had the focus may refuse to give it up (an in-place editor holding
        // a text it cannot take says why and keeps it): then the click does nothing, as on
        // Windows, where the message that tells why takes the mouse from the button.
        if (GetFocus() != hwnd)
            return 0;
        s.pressed = true;
        Restyle(hwnd);
        return 0;
    case WM_LBUTTONUP:
        if (!s.pressed)
            return 0;
        s.pressed = false;
        Restyle(hwnd);
        if (Kind(hwnd) == BS_AUTOCHECKBOX)
            s.check = s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        VmxNotifyParent(hwnd, BN_CLICKED);
        return 0;
    case BM_CLICK:
        SendMessageW(hwnd, WM_LBUTTONDOWN, 0, 0);
        SendMessageW(hwnd, WM_LBUTTONUP, 0, 0);
        return 0;
    case BM_GETCHECK: return s.check;
    case BM_SETCHECK:
        if (Kind(hwnd) == BS_CHECKBOX || Kind(hwnd) == BS_AUTOCHECKBOX)
            s.check = int(wParam);
        return 0;
    case WM_PAINT:
        if (Kind(hwnd) == BS_OWNERDRAW) {
            DrawOwnerDrawn(hwnd, s);
            return 0;
        }
        VmxPaintButton(hwnd);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: Restyle(hwnd); return DefWindowProcW(hwnd, message, wParam, lParam);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

IMPLEMENT_DYNAMIC(CButton, CWnd)

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}
