// What a person does to the controls, as the messages each action causes. A control that is
// hidden or disabled (itself or through a parent) refuses the action. A click while another window
// holds the mouse capture goes to that window (an open popup takes it and closes), not to the
// control. Each function returns an empty text when the action was done, else why it could not be.
#pragma once
#include "core/CString.h"
#include "core/WinTypes.h"

// A press and a release of the mouse on a button or check box.
VMX_EXPORT CString VmxUserClick(HWND control);
// A click into an edit box, the caret to its end, then one WM_CHAR per character. When the box's
// text limit refuses characters, what fitted stays typed and the reason is returned.
VMX_EXPORT CString VmxUserType(HWND edit, const CString& text);
// A click into an edit box, all of its text selected, then the new text typed over it (an empty
// text deletes the selection with the Delete key); the text limit as with VmxUserType.
VMX_EXPORT CString VmxUserReplaceText(HWND edit, const CString& text);
// Clicks a check box when its state is not the wanted one.
VMX_EXPORT CString VmxUserSetCheck(HWND checkBox, bool checked);
// Drops a combo box's list with a click and clicks its entry `index`.
VMX_EXPORT CString VmxUserChoose(HWND combo, int index);
// Clicks the up or the down arrow of an up-down control `times` times.
VMX_EXPORT CString VmxUserSpin(HWND upDown, bool up, int times);
// A key pressed on a control that gets the focus first. Enter and Escape go to the dialog's OK
// and Cancel unless a multi-line edit with ES_WANTRETURN takes Enter; printable results of a
// key come as WM_CHAR between WM_KEYDOWN and WM_KEYUP.
VMX_EXPORT CString VmxUserKey(HWND control, UINT key);
// Clicks tab `index` of a tab control.
VMX_EXPORT CString VmxUserClickTab(HWND tab, int index);

// A press and a release of the mouse at (x, y) of the control's client area; false when the
// click went to the window that holds the capture instead.
VMX_EXPORT bool VmxUserPress(HWND control, int x, int y);

// Empty when a person can reach the control, else "hidden" or "disabled".
VMX_EXPORT CString VmxUserReachable(HWND control);
