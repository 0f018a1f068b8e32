// The "SysTabControl32" class: a row of tabs with one selected. A person's click on another tab
// asks the parent with TCN_SELCHANGING (a nonzero answer keeps the old tab) and then reports
// TCN_SELCHANGE; TCM_SETCURSEL changes the tab without a notification.
#include "ui/Controls.h"
#include "ui/Paint.h"

#include <algorithm>

namespace {

struct TabState : VmxControlState {
    std::vector<CString> items;
    int selection = -1;
};

LRESULT Notify(HWND hwnd, int code)
{
    NMHDR nm{hwnd, UINT_PTR(GetDlgCtrlID(hwnd)), code};
    return SendMessageW(GetParent(hwnd), WM_NOTIFY, WPARAM(nm.idFrom), reinterpret_cast<LPARAM>(&nm));
}

} // namespace

LRESULT VmxTabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TabState& s = VmxWindowState<TabState>(hwnd);
    int count = int(s.items.size());
    switch (message) {
    case TCM_INSERTITEMW: {
        auto* item = reinterpret_cast<const TCITEMW*>(lParam);
        int index = std::clamp(int(wParam), 0, count);
        s.items.insert(s.items.begin() + index, CString(item && item->pszText ? item->pszText : u""));
        if (s.selection < 0)
            s.selection = 0;
        else if (s.selection >= index && count > 0)
            ++s.selection;
        return index;
    }
    case TCM_GETITEMCOUNT: return count;
    case WM_PAINT: VmxPaintTabControl(hwnd); return 0;
    case TCM_GETCURSEL: return s.selection;
    case TCM_SETCURSEL: {
        int old = s.selection;
        if (int(wParam) < 0 || int(wParam) >= count)
            return -1;
        s.selection = int(wParam);
        return old;
    }
    case TCM_GETITEMW: {
        auto* item = reinterpret_cast<TCITEMW*>(lParam);
        if (int(wParam) < 0 || int(wParam) >= count || !item || !item->pszText || item->cchTextMax <= 0)
            return FALSE;
        const CString& text = s.items[wParam];
        int n = std::min(item->cchTextMax - 1, text.GetLength());
        std::copy_n(text.GetString(), n, item->pszText);
        item->pszText[n] = 0;
        return TRUE;
    }
    case VMX_WM_CLICKITEM: {
        int index = int(wParam);
        if (index < 0 || index >= count)
            return FALSE;
        SetFocus(hwnd);
        if (GetFocus() != hwnd)
            return TRUE; // the focus was refused (see the Button class): the click does nothing
        if (index == s.selection)
            return TRUE;
        if (Notify(hwnd, TCN_SELCHANGING))
            return TRUE;
        s.selection = index;
        Notify(hwnd, TCN_SELCHANGE);
        return TRUE;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
