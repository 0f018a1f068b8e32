// The tooltip control: tools are rectangles of a window with a text; the mouse messages relayed
// to it (TTM_RELAYEVENT) show the text of the tool under the mouse in a small popup window
// beside the pointer and hide it when the mouse leaves every tool.
#pragma once
#include "ui/Wnd.h"

#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_RELAYEVENT (WM_USER + 7)
#define TTM_ADDTOOLW (WM_USER + 50)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTF_SUBCLASS 0x0010
#define TTS_ALWAYSTIP 0x01

struct TTTOOLINFOW {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPWSTR lpszText;
    LPARAM lParam;
};

class VMX_EXPORT CToolTipCtrl : public CWnd {
public:
    BOOL Create(CWnd* parent, DWORD style = 0);
    BOOL AddTool(CWnd* wnd, LPCWSTR text, LPCRECT rect, UINT_PTR id);
    void RelayEvent(MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
    void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, WPARAM(activate)); }
    int GetToolCount() const { return int(SendMessage(TTM_GETTOOLCOUNT)); }
};

LRESULT VmxToolTipProc(HWND, UINT, WPARAM, LPARAM);
// The text the tooltip shows now; empty while it is hidden.
VMX_EXPORT CString VmxToolTipShownText(HWND tooltip);
