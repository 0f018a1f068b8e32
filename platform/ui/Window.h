// Headless windows: the window manager's side of a window (class, id, parent and children,
// styles, text, rectangle, focus) with synchronous SendMessage and a posted-message queue that
// the modal loop drains. A window's messages go to its C++ object when one is attached
// (CWnd::WindowProc), else straight to its class's procedure.
#pragma once
#include "core/CString.h"
#include "core/WinTypes.h"
#include "ui/Messages.h"

#include <functional>
#include <memory>
#include <vector>

class CWnd;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// State a control class keeps beside the window (list items, check state, caret, range, ...).
struct VmxControlState {
    virtual ~VmxControlState() = default;
};

// Registers a window class; a control class's procedure keeps its state in VmxWindowState.
BOOL VmxRegisterClass(LPCWSTR className, WNDPROC proc);
// The procedure of a registered class (matched without regard to case), null when unknown.
WNDPROC VmxClassProc(LPCWSTR className);

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR text, DWORD style, int x, int y, int width, int height,
                     HWND parent, UINT id, LPVOID param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Delivers the posted messages in order, those that arrive meanwhile too; FALSE when none waited.
BOOL VmxDispatchPosted();
// The class procedure of the window: what a control does by itself with a message.
LRESULT VmxCallClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The default handling of a message no control class handles.
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Sees every message delivered by SendMessageW and by the posted queue, before the window does;
// message-sequence tests record with it. Returns the hook it replaces.
using VmxMessageHook = std::function<void(HWND, UINT, WPARAM, LPARAM)>;
VmxMessageHook VmxSetMessageHook(VmxMessageHook hook);

HWND GetParent(HWND hwnd);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
// The children in creation order (which is the tab and z order of a dialog).
std::vector<HWND> VmxChildren(HWND hwnd);
// The windows that are no child (dialogs, sheets, popups), in creation order.
std::vector<HWND> VmxTopLevelWindows();
CString VmxClassName(HWND hwnd);

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
// The result a dialog procedure gives for WM_NOTIFY (DWL_MSGRESULT).
void VmxSetDialogResult(HWND hwnd, LRESULT result);
LRESULT VmxDialogResult(HWND hwnd);

int GetWindowTextLengthW(HWND hwnd);
int GetWindowTextW(HWND hwnd, LPWSTR text, int maxCount);
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
CString VmxWindowText(HWND hwnd);
// The text the window itself keeps (WM_SETTEXT by default), without sending a message.
CString& VmxStoredText(HWND hwnd);

BOOL ShowWindow(HWND hwnd, int command);
// Visible when the window and all its ancestors have WS_VISIBLE.
BOOL IsWindowVisible(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
// Enabled when the window and all its ancestors lack WS_DISABLED.
BOOL IsWindowEnabled(HWND hwnd);

HWND SetFocus(HWND hwnd);
HWND GetFocus();

// Rectangles are in the parent's client coordinates; a top-level window's in screen ones.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL VmxGetChildRect(HWND hwnd, RECT* rect);

// The control state a class procedure keeps for its window, made on first use.
template <typename T> T& VmxWindowState(HWND hwnd);
VmxControlState* VmxGetControlState(HWND hwnd);
void VmxSetControlState(HWND hwnd, std::unique_ptr<VmxControlState> state);

// The C++ object attached to a window (CWnd::Attach), null when none.
CWnd* VmxAttachedObject(HWND hwnd);
void VmxAttachObject(HWND hwnd, CWnd* object);

// The window that sent the notification for a control (its parent), with WM_COMMAND.
void VmxNotifyParent(HWND control, WORD code);

template <typename T> T& VmxWindowState(HWND hwnd)
{
    auto* state = dynamic_cast<T*>(VmxGetControlState(hwnd));
    if (!state) {
        auto fresh = std::make_unique<T>();
        state = fresh.get();
        VmxSetControlState(hwnd, std::move(fresh));
    }
    return *state;
}
