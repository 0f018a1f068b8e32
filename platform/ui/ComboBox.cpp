// The "ComboBox" class as a drop-down list: items (sorted with CBS_SORT), one selection, exact and
// prefix search without regard to case. Setting the selection by message notifies nobody. A click
// on an entry of the dropped list sends CBN_SELENDOK, CBN_CLOSEUP and CBN_SELCHANGE, the last one
// even when the entry was selected already (the list reports every click that ends on an entry);
// the arrow keys on the closed box send CBN_SELCHANGE only when they move the selection. While
// redrawing is off (WM_SETREDRAW) the box is not repainted: it shows what it showed before.
#include "ui/Controls.h"
#include "ui/Paint.h"
#include "ui/WindowPaint.h"

#include <algorithm>
#include <optional>

namespace {

// The last picture the box painted, shown again while redrawing is off.
struct KeptPicture {
    HBITMAP bitmap = nullptr;
    int width = 0, height = 0;
    KeptPicture() = default;
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;
    ~KeptPicture()
    {
        if (bitmap)
            DeleteObject(bitmap);
    }
};

struct ComboState : VmxControlState {
    std::vector<CString> items;
    std::vector<int> heights; // per item, as WM_MEASUREITEM answered (CBS_OWNERDRAWVARIABLE)
    int fieldHeight = -1;     // the selection field's height; -1 until measured or set
    int selection = -1;
    bool dropped = false;
    HWND list = nullptr; // the dropped list's window while dropped
    bool redraw = true;
    int droppedHeight = 0;
    KeptPicture kept;
};

// The height of the closed box of a drop-down list in the dialog font: a selection field of
// kItemHeight + 2 and its frame.
const int kClosedHeight = 22;

// The height of an item of a list that is not owner-drawn with variable heights.
constexpr int kItemHeight = 16;

bool Variable(HWND hwnd)
{
    return (GetWindowLongPtrW(hwnd, GWL_STYLE) & CBS_OWNERDRAWVARIABLE) != 0;
}

// Asks the parent for the height of item `index` (-1: the selection field).
int Measure(HWND hwnd, int index)
{
    MEASUREITEMSTRUCT m{};
    m.CtlType = ODT_COMBOBOX;
    m.CtlID = UINT(GetDlgCtrlID(hwnd));
    m.itemID = UINT(index);
    m.itemHeight = kItemHeight;
    if (HWND parent = GetParent(hwnd))
        SendMessageW(parent, WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
    return int(m.itemHeight);
}

void Added(HWND hwnd, ComboState& s, int index)
{
    s.heights.insert(s.heights.begin() + index, Variable(hwnd) ? Measure(hwnd, index) : kItemHeight);
    if (s.redraw)
        InvalidateRect(hwnd, nullptr, TRUE);
}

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

// Drops or closes the list window; the callers send the notifications.
void SetDropped(HWND hwnd, ComboState& s, bool dropped)
{
    s.dropped = dropped;
    if (dropped && !s.list)
        s.list = VmxComboListOpen(hwnd, s.droppedHeight);
    if (!dropped && s.list) {
        HWND list = s.list;
        s.list = nullptr;
        DestroyWindow(list);
    }
}

// Paints the box into the DC of the picture being drawn and keeps what it painted.
void PaintAndKeep(HWND hwnd, KeptPicture& kept)
{
    VmxPaintComboBox(hwnd);
    HDC dc = BeginPaint(hwnd, nullptr);
    RECT client{};
    GetClientRect(hwnd, &client);
    if (!dc || client.right <= 0 || client.bottom <= 0)
        return;
    HDC mem = CreateCompatibleDC(nullptr);
    if (kept.width != client.right || kept.height != client.bottom) {
        if (kept.bitmap)
            DeleteObject(kept.bitmap);
        kept.bitmap = CreateCompatibleBitmap(mem, client.right, client.bottom);
        kept.width = client.right;
        kept.height = client.bottom;
    }
    HGDIOBJ old = SelectObject(mem, kept.bitmap);
    BitBlt(mem, 0, 0, kept.width, kept.height, dc, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
}

// The box as it was last painted; nothing before the first paint.
void ShowKept(HWND hwnd, const KeptPicture& kept)
{
    HDC dc = BeginPaint(hwnd, nullptr);
    if (!dc || !kept.bitmap)
        return;
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, kept.bitmap);
    BitBlt(dc, 0, 0, kept.width, kept.height, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
}

void Choose(HWND hwnd, int index)
{
    ComboState& s = State(hwnd);
    if (index < 0 || index >= int(s.items.size()) || index == s.selection)
        return;
    s.selection = index;
    VmxNotifyParent(hwnd, CBN_SELCHANGE);
}

// The messages of the items, the selection and the item heights; nothing for any other message.
std::optional<LRESULT> ItemMessage(HWND hwnd, ComboState& s, UINT message, WPARAM wParam, LPARAM lParam)
{
    const int count = int(s.items.size());
    auto text = reinterpret_cast<LPCWSTR>(lParam);
    switch (message) {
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
        Added(hwnd, s, index);
        return index;
    }
    case CB_INSERTSTRING: {
        int index = int(wParam) < 0 ? count : int(wParam);
        if (index > count)
            return CB_ERR;
        s.items.insert(s.items.begin() + index, CString(text ? text : u""));
        if (s.selection >= index)
            ++s.selection;
        Added(hwnd, s, index);
        return index;
    }
    case CB_DELETESTRING: {
        int index = int(wParam);
        if (index < 0 || index >= count)
            return CB_ERR;
        s.items.erase(s.items.begin() + index);
        s.heights.erase(s.heights.begin() + index);
        if (s.selection == index)
            s.selection = -1;
        else if (s.selection > index)
            --s.selection;
        return count - 1;
    }
    case CB_RESETCONTENT:
        s.items.clear();
        s.heights.clear();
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
    case CB_GETITEMHEIGHT:
        if (int(wParam) == -1) {
            if (s.fieldHeight < 0)
                s.fieldHeight = Variable(hwnd) ? Measure(hwnd, -1) : kItemHeight + 2;
            return s.fieldHeight;
        }
        return int(wParam) >= 0 && int(wParam) < count ? s.heights[wParam] : CB_ERR;
    case CB_SETITEMHEIGHT:
        if (int(wParam) == -1) {
            // The closed box is the selection field and its frame.
            s.fieldHeight = int(lParam);
            RECT r{};
            VmxGetChildRect(hwnd, &r);
            MoveWindow(hwnd, r.left, r.top, r.right - r.left, s.fieldHeight + kClosedHeight - (kItemHeight + 2), TRUE);
        } else if (int(wParam) >= 0 && int(wParam) < count)
            s.heights[wParam] = int(lParam);
        else
            return CB_ERR;
        return 0;
    default: return std::nullopt;
    }
}

} // namespace

std::vector<CString> VmxComboItems(HWND combo)
{
    return State(combo).items;
}

HWND VmxComboDroppedList(HWND combo)
{
    return IsWindow(combo) && VmxClassName(combo).CompareNoCase(u"ComboBox") == 0 ? State(combo).list : nullptr;
}

LRESULT VmxComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ComboState& s = State(hwnd);
    if (std::optional<LRESULT> answer = ItemMessage(hwnd, s, message, wParam, lParam))
        return *answer;
    const int count = int(s.items.size());
    switch (message) {
    case WM_CREATE: {
        // The height a template gives is that of the dropped list; the window is the closed box.
        RECT r;
        VmxGetChildRect(hwnd, &r);
        s.droppedHeight = r.bottom - r.top;
        MoveWindow(hwnd, r.left, r.top, r.right - r.left, kClosedHeight, FALSE);
        return 0;
    }
    case CB_SHOWDROPDOWN:
        if (bool(wParam) != s.dropped) {
            // The parent hears CBN_DROPDOWN before the list shows, so it can still fill it.
            if (wParam) {
                VmxNotifyParent(hwnd, CBN_DROPDOWN);
                SetDropped(hwnd, State(hwnd), true);
            } else {
                SetDropped(hwnd, s, false);
                VmxNotifyParent(hwnd, CBN_CLOSEUP);
            }
        }
        return TRUE;
    case CB_GETDROPPEDSTATE: return s.dropped;
    case WM_SETREDRAW:
        s.redraw = wParam != 0;
        if (s.redraw)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_PAINT:
        if (s.redraw)
            PaintAndKeep(hwnd, s.kept);
        else
            ShowKept(hwnd, s.kept);
        return 0;
    case WM_DESTROY: SetDropped(hwnd, s, false); return 0;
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
            SetDropped(hwnd, s, false);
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
        s.selection = int(wParam);
        SetDropped(hwnd, s, false);
        VmxNotifyParent(hwnd, CBN_SELENDOK);
        VmxNotifyParent(hwnd, CBN_CLOSEUP);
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

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    }
    if (message == WM_MEASUREITEM) {
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, result);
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
