// The "ComboBox" class as a drop-down list: items (sorted with CBS_SORT), one selection, exact and
// prefix search without regard to case. Setting the selection by message notifies nobody; a
// person's choice in the dropped list or with the arrow keys sends CBN_SELCHANGE when it changes.
#include "ui/Controls.h"
#include "ui/Paint.h"

#include <algorithm>

namespace {

struct ComboState : VmxControlState {
    std::vector<CString> items;
    int selection = -1;
    bool dropped = false;
    int droppedHeight = 0;
};

// The height of the closed box of a drop-down list in the dialog font.
const int kClosedHeight = 22;

ComboState& State(HWND hwnd)
{
    return VmxWindowState<ComboState>(hwnd);
}

bool Sorted(HWND hwnd)
{
    return (GetWindowLongPtrW(hwnd, GWL_STYLE) & CBS_SORT) != 0;
}

// Searches from the item after `after` round to it again; -1 starts at the first item.
int Find(const ComboState& s, WPARAM after, LPCWSTR text, bool exact)
{
    int count = int(s.items.size());
    if (!text || count == 0)
        return CB_ERR;
    CString wanted(text);
    int start = int(after) < 0 || int(after) >= count ? 0 : int(after) + 1;
    for (int k = 0; k < count; ++k) {
        const CString& item = s.items[size_t((start + k) % count)];
        CString part = exact ? item : item.Left(wanted.GetLength());
        if (part.CompareNoCase(wanted) == 0 && (!exact || item.GetLength() == wanted.GetLength()))
            return (start + k) % count;
    }
    return CB_ERR;
}

void Choose(HWND hwnd, int index)
{
    ComboState& s = State(hwnd);
    if (index < 0 || index >= int(s.items.size()) || index == s.selection)
        return;
    s.selection = index;
    VmxNotifyParent(hwnd, CBN_SELCHANGE);
}

} // namespace

std::vector<CString> VmxComboItems(HWND combo)
{
    return State(combo).items;
}

LRESULT VmxComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ComboState& s = State(hwnd);
    int count = int(s.items.size());
    auto text = reinterpret_cast<LPCWSTR>(lParam);
    switch (message) {
    case WM_CREATE: {
        // The height a template gives is that of the dropped list; the window is the closed box.
        RECT r;
        VmxGetChildRect(hwnd, &r);
        s.droppedHeight = r.bottom - r.top;
        MoveWindow(hwnd, r.left, r.top, r.right - r.left, kClosedHeight, FALSE);
        return 0;
    }
    case CB_ADDSTRING: {
        CString item(text ? text : u"");
        int index = count;
        if (Sorted(hwnd))
            index = int(std::upper_bound(s.items.begin(), s.items.end(), item,
                                         [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; }) -
                        s.items.begin());
        s.items.insert(s.items.begin() + index, item);
        if (s.selection >= index)
            ++s.selection;
        return index;
    }
    case CB_INSERTSTRING: {
        int index = int(wParam) < 0 ? count : int(wParam);
        if (index > count)
            return CB_ERR;
        s.items.insert(s.items.begin() + index, CString(text ? text : u""));
        if (s.selection >= index)
            ++s.selection;
        return index;
    }
    case CB_DELETESTRING: {
        int index = int(wParam);
        if (index < 0 || index >= count)
            return CB_ERR;
        s.items.erase(s.items.begin() + index);
        if (s.selection == index)
            s.selection = -1;
        else if (s.selection > index)
            --s.selection;
        return count - 1;
    }
    case CB_RESETCONTENT:
        s.items.clear();
        s.selection = -1;
        return 0;
    case CB_GETCOUNT: return count;
    case CB_GETCURSEL: return s.selection;
    case CB_SETCURSEL:
        s.selection = int(wParam) >= 0 && int(wParam) < count ? int(wParam) : -1;
        return s.selection == int(wParam) ? s.selection : CB_ERR;
    case CB_GETLBTEXTLEN: return int(wParam) >= 0 && int(wParam) < count ? s.items[wParam].GetLength() : CB_ERR;
    case CB_GETLBTEXT: {
        if (int(wParam) < 0 || int(wParam) >= count || !lParam)
            return CB_ERR;
        const CString& item = s.items[wParam];
        std::copy_n(item.GetString(), item.GetLength() + 1, reinterpret_cast<LPWSTR>(lParam));
        return item.GetLength();
    }
    case CB_FINDSTRING: return Find(s, wParam, text, false);
    case CB_FINDSTRINGEXACT: return Find(s, wParam, text, true);
    case CB_SELECTSTRING: {
        int index = Find(s, wParam, text, false);
        if (index != CB_ERR)
            s.selection = index;
        return index;
    }
    case CB_SHOWDROPDOWN:
        if (bool(wParam) != s.dropped) {
            s.dropped = wParam != 0;
            VmxNotifyParent(hwnd, s.dropped ? CBN_DROPDOWN : CBN_CLOSEUP);
        }
        return TRUE;
    case CB_GETDROPPEDSTATE: return s.dropped;
    case WM_PAINT: VmxPaintComboBox(hwnd); return 0;
    case WM_GETTEXTLENGTH: return s.selection >= 0 ? s.items[size_t(s.selection)].GetLength() : 0;
    case WM_GETTEXT: {
        int room = int(wParam);
        auto* out = reinterpret_cast<LPWSTR>(lParam);
        if (room <= 0 || !out)
            return 0;
        CString shown = s.selection >= 0 ? s.items[size_t(s.selection)] : CString();
        int n = std::min(room - 1, shown.GetLength());
        std::copy_n(shown.GetString(), n, out);
        out[n] = 0;
        return n;
    }
    case WM_SETFOCUS: VmxNotifyParent(hwnd, CBN_SETFOCUS); return 0;
    case WM_KILLFOCUS:
        if (s.dropped) {
            s.dropped = false;
            VmxNotifyParent(hwnd, CBN_SELENDCANCEL);
            VmxNotifyParent(hwnd, CBN_CLOSEUP);
        }
        VmxNotifyParent(hwnd, CBN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
        // A press on the closed box takes the focus and drops the list; on the open one it closes.
        SetFocus(hwnd);
        SendMessageW(hwnd, CB_SHOWDROPDOWN, !s.dropped, 0);
        return 0;
    case VMX_WM_CLICKITEM: {
        if (!s.dropped || int(wParam) < 0 || int(wParam) >= count)
            return FALSE;
        int before = s.selection;
        s.selection = int(wParam);
        s.dropped = false;
        VmxNotifyParent(hwnd, CBN_SELENDOK);
        VmxNotifyParent(hwnd, CBN_CLOSEUP);
        if (s.selection != before)
            VmxNotifyParent(hwnd, CBN_SELCHANGE);
        return TRUE;
    }
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_DOWN: Choose(hwnd, s.selection + 1); return 0;
        case VK_UP: Choose(hwnd, s.selection < 0 ? 0 : s.selection - 1); return 0;
        case VK_HOME: Choose(hwnd, 0); return 0;
        case VK_END: Choose(hwnd, count - 1); return 0;
        default: return 0;
        }
    case WM_CHAR: {
        WCHAR typed[2] = {WCHAR(wParam), 0};
        Choose(hwnd, Find(s, WPARAM(s.selection), typed, false));
        return 0;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void CComboBox::GetLBText(int index, CString& text) const
{
    int length = int(SendMessage(CB_GETLBTEXTLEN, WPARAM(index)));
    if (length < 0) {
        text.Empty();
        return;
    }
    std::u16string buffer(size_t(length) + 1, u'\0');
    SendMessage(CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(size_t(length));
    text = CString(std::move(buffer));
}
