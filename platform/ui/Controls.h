// The standard controls: the class procedures that give "Edit", "Button", "Static", "ComboBox",
// "msctls_updown32" and "SysTabControl32" windows their behaviour, and the thin C++ wrappers the
// pages use (each call one message, as the class library's are).
#pragma once
#include "ui/OwnerDraw.h"
#include "ui/Wnd.h"

// A person's click on item wParam of a control's own list: an entry of a combo box's dropped
// list, a tab of a tab control. Only the window manager's user input sends it.
#define VMX_WM_CLICKITEM 0x03F0

LRESULT VmxEditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT VmxButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT VmxStaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT VmxComboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT VmxUpDownProc(HWND, UINT, WPARAM, LPARAM);
LRESULT VmxTabControlProc(HWND, UINT, WPARAM, LPARAM);
LRESULT VmxDialogClassProc(HWND, UINT, WPARAM, LPARAM);

// What an edit control shows: its text, or one mask character per character with ES_PASSWORD.
CString VmxEditShownText(HWND edit);
// How many insertions into the edit control its text limit has cut (each reported EN_MAXTEXT).
int VmxEditCutInsertions(HWND edit);
// The items of a combo box and its selection (-1 for none), read without sending messages.
std::vector<CString> VmxComboItems(HWND combo);

// The dropped list of a combo box: a "ComboLBox" popup below the box (above it when the screen
// has no room), as high as the box's template height allows, scrolled so the selection shows.
// It draws the items (an owner-drawn box's parent draws each one), WM_VSCROLL scrolls it by an
// item, and a click on an item chooses it. The combo box opens and closes it.
HWND VmxComboListOpen(HWND combo, int droppedHeight);
// Has an owner-drawn combo box's parent draw item `item` (-1: none) with that state into `dc`.
void VmxComboDrawItem(HWND combo, HDC dc, int item, UINT state, const RECT& rect);
// The combo box's dropped list, null while it is closed.
VMX_EXPORT HWND VmxComboDroppedList(HWND combo);
// The first item the list shows, and where item `index` lies in the list's client area (false
// when it does not show whole).
VMX_EXPORT int VmxComboListTop(HWND list);
VMX_EXPORT bool VmxComboListItemRect(HWND list, int index, RECT* rect);

class VMX_EXPORT CEdit : public CWnd {
public:
    void SetSel(int start, int end) { SendMessage(EM_SETSEL, WPARAM(start), LPARAM(end)); }
    void ReplaceSel(LPCWSTR text) { SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text)); }
    void SetLimitText(UINT max) { SendMessage(EM_LIMITTEXT, max, 0); }
    void SetPasswordChar(WCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, ch, 0); }
};

class VMX_EXPORT CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    int GetCheck() const { return int(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, WPARAM(check)); }
    // Draws an owner-drawn button (BS_OWNERDRAW); the parent hands WM_DRAWITEM back to it.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class VMX_EXPORT CStatic : public CWnd {};

class VMX_EXPORT CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    int AddString(LPCWSTR text) { return int(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
    int InsertString(int index, LPCWSTR text)
    {
        return int(SendMessage(CB_INSERTSTRING, WPARAM(index), reinterpret_cast<LPARAM>(text)));
    }
    int DeleteString(UINT index) { return int(SendMessage(CB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return int(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return int(SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int index) { return int(SendMessage(CB_SETCURSEL, WPARAM(index))); }
    int FindString(int after, LPCWSTR text) const
    {
        return int(SendMessage(CB_FINDSTRING, WPARAM(after), reinterpret_cast<LPARAM>(text)));
    }
    int FindStringExact(int after, LPCWSTR text) const
    {
        return int(SendMessage(CB_FINDSTRINGEXACT, WPARAM(after), reinterpret_cast<LPARAM>(text)));
    }
    int SelectString(int after, LPCWSTR text)
    {
        return int(SendMessage(CB_SELECTSTRING, WPARAM(after), reinterpret_cast<LPARAM>(text)));
    }
    void GetLBText(int index, CString& text) const;
    int GetItemHeight(int index) const { return int(SendMessage(CB_GETITEMHEIGHT, WPARAM(index))); }
    int SetItemHeight(int index, UINT height) { return int(SendMessage(CB_SETITEMHEIGHT, WPARAM(index), height)); }
    void SetRedraw(BOOL redraw = TRUE) { SendMessage(WM_SETREDRAW, WPARAM(redraw)); }
    BOOL GetDroppedState() const { return BOOL(SendMessage(CB_GETDROPPEDSTATE)); }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, WPARAM(show)); }
    // Owner-drawn lists (CBS_OWNERDRAWFIXED, CBS_OWNERDRAWVARIABLE) draw and measure their items.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT item);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class VMX_EXPORT CSpinButtonCtrl : public CWnd {
public:
    void SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, WPARAM(lower), LPARAM(upper)); }
    void GetRange32(int& lower, int& upper) const
    {
        SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    }
    int SetPos32(int pos) { return int(SendMessage(UDM_SETPOS32, 0, LPARAM(pos))); }
    int GetPos32() const { return int(SendMessage(UDM_GETPOS32)); }
    CWnd* SetBuddy(CWnd* buddy)
    {
        return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy->m_hWnd))));
    }
    CWnd* GetBuddy() const { return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
};
