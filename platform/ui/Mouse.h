// The mouse of the headless desktop: screen and client coordinates, the window under a point,
// the mouse capture, and a person's mouse actions at screen points. While a window holds the
// capture it receives every mouse message, in its own client coordinates, wherever the mouse is.
#pragma once
#include "core/CString.h"
#include "core/WinTypes.h"

#define WM_ACTIVATEAPP 0x001C
#define WM_MOUSEMOVE 0x0200
#define WM_MOUSEWHEEL 0x020A
#define WM_CAPTURECHANGED 0x0215
#define MK_LBUTTON 0x0001

// WM_MOUSEWHEEL: the high word of wParam is the rotation, a multiple of WHEEL_DELTA per notch
// (positive away from the person), lParam the cursor's screen position.
#define WHEEL_DELTA 120
#define GET_WHEEL_DELTA_WPARAM(wParam) ((short)HIWORD(wParam))

#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))

VMX_EXPORT BOOL ClientToScreen(HWND hwnd, POINT* point);
VMX_EXPORT BOOL ScreenToClient(HWND hwnd, POINT* point);
// The deepest visible window whose rectangle holds the screen point: top-level windows created
// later lie above earlier ones, and a child above its parent. Null over the empty desktop.
VMX_EXPORT HWND WindowFromPoint(POINT point);

// The previous capture holder. A window that loses the capture gets WM_CAPTURECHANGED.
VMX_EXPORT HWND SetCapture(HWND hwnd);
VMX_EXPORT BOOL ReleaseCapture();
VMX_EXPORT HWND GetCapture();
// The cursor's screen position: where the last mouse action left it (the message's position).
VMX_EXPORT BOOL GetCursorPos(POINT* point);
VMX_EXPORT DWORD GetMessagePos();

// The mouse moved to the screen point.
VMX_EXPORT CString VmxUserMouseMove(POINT screen);
// The left button pressed and released at the screen point (moving there first). A disabled
// window under the point refuses the press, as does the empty desktop when no window captures.
VMX_EXPORT CString VmxUserMouseClick(POINT screen);
// Another application becomes active: every top-level window gets WM_ACTIVATEAPP(FALSE).
VMX_EXPORT void VmxUserSwitchApplication();
// A key pressed while `window` is the active window (keys go to its focus, else to it).
VMX_EXPORT CString VmxUserKeyToWindow(HWND window, UINT key);
