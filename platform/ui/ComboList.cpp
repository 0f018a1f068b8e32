// The "ComboLBox" popup: the dropped list of a combo box.
#include "ui/Controls.h"
#include "ui/Mouse.h"
#include "ui/Paint.h"
#include "ui/Painter.h"
#include "ui/SystemMetrics.h"
#include "ui/WindowPaint.h"

#include <algorithm>

namespace {

// The list keeps no copy of the items: it asks the combo for count, heights and selection as
// needed, and itself remembers only the first item shown.
struct ListState : VmxControlState {
    HWND combo = nullptr;
    int top = 0;
};

const char16_t kClass[] = u"ComboLBox";

bool IsList(HWND hwnd)
{
    return IsWindow(hwnd) && VmxClassName(hwnd).CompareNoCase(kClass) == 0;
}

int Count(HWND combo)
{
    return int(SendMessageW(combo, CB_GETCOUNT, 0, 0));
}

// At least 1, so that a zero height or CB_ERR (-1) cannot stall or reverse the loops that add up
// heights.
int ItemHeight(HWND combo, int index)
{
    return std::max(1, int(SendMessageW(combo, CB_GETITEMHEIGHT, WPARAM(index), 0)));
}

bool OwnerDrawn(HWND combo)
{
    return (GetWindowLongPtrW(combo, GWL_STYLE) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

int ClientHeight(HWND list)
{
    RECT r{};
    GetClientRect(list, &r);
    return r.bottom - 2; // inside the one-pixel frame
}

// The smallest top item from which the rest of the items fit into the list.
int LastTop(HWND list, HWND combo)
{
    // Works back from the end while items still fit: with ten items of 16 and a room of 80, five
    // fit and the result is 5. When all fit it is 0, and the list cannot scroll down.
    int room = ClientHeight(list), top = Count(combo);
    while (top > 0 && room - ItemHeight(combo, top - 1) >= 0)
        room -= ItemHeight(combo, --top);
    return top;
}

// Scrolls as little as needed for `index` to show whole.
void ShowItem(HWND list, ListState& s, int index)
{
    if (index < 0)
        return;
    if (index < s.top) {
        s.top = index;
        return;
    }
    // Drops items from the top until those from s.top through index fit. With items of 16, a room
    // of 48 and top 0, index 4 needs 80, then 64, then 48, so top ends at 2. Stopping at s.top ==
    // index ends the loop for an item taller than the list.
    for (;;) {
        int y = 0;
        for (int i = s.top; i <= index; ++i)
            y += ItemHeight(s.combo, i);
        if (y <= ClientHeight(list) || s.top >= index)
            return;
        ++s.top;
    }
}

void Paint(HWND list, const ListState& s)
{
    VmxPainter p(list);
    if (!p)
        return;
    const RECT& client = p.client();
    p.Fill(client, GetSysColor(COLOR_WINDOW));
    int selection = int(SendMessageW(s.combo, CB_GETCURSEL, 0, 0));
    int count = Count(s.combo);
    for (int i = s.top, y = 1; i < count && y < client.bottom - 1; ++i) {
        RECT item{1, y, client.right - 1, y + ItemHeight(s.combo, i)};
        y = item.bottom;
        bool selected = i == selection;
        // The combo's parent draws the whole item, so the highlight and text below are skipped.
        if (OwnerDrawn(s.combo)) {
            VmxComboDrawItem(s.combo, p.dc(), i, selected ? ODS_SELECTED : 0, item);
            continue;
        }
        if (selected)
            p.Fill(item, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(p.dc(), GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        p.Text(VmxComboItems(s.combo)[size_t(i)], {item.left + 2, item.top, item.right - 2, item.bottom},
               DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // Drawn last, so that the border stays whole over an item cut off at the bottom.
    p.Frame(client, GetSysColor(COLOR_WINDOWTEXT));
}

// The item under a point of the list's client area, or -1.
int ItemAt(HWND list, const ListState& s, int y)
{
    // Repeats the layout of Paint and must change with it: items start at 1, below the frame. With
    // top 0 and items of 16, y 20 falls in 17 to 32 and gives item 1.
    int count = Count(s.combo);
    for (int i = s.top, top = 1; i < count && top < ClientHeight(list) + 1; ++i) {
        int bottom = top + ItemHeight(s.combo, i);
        if (y >= top && y < bottom)
            return i;
        top = bottom;
    }
    return -1;
}

LRESULT ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListState& s = VmxWindowState<ListState>(hwnd);
    switch (message) {
    case WM_PAINT: Paint(hwnd, s); return 0;
    case WM_LBUTTONDOWN: return 0;
    case WM_LBUTTONUP: {
        // The list chooses when the button comes up over an item, as a person's click ends.
        int index = ItemAt(hwnd, s, GET_Y_LPARAM(lParam));
        // On accepting the click the combo destroys this window, so neither hwnd nor s may be used
        // after the call.
        if (index >= 0)
            SendMessageW(s.combo, VMX_WM_CLICKITEM, WPARAM(index), 0);
        return 0;
    }
    // A line step moves by one whole item, and top stays between 0 and LastTop.
    case WM_VSCROLL:
        if (LOWORD(wParam) == SB_LINEUP)
            s.top = std::max(0, s.top - 1);
        else if (LOWORD(wParam) == SB_LINEDOWN)
            s.top = std::min(LastTop(hwnd, s.combo), s.top + 1);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Initializing this variable registers the class, which VmxComboListOpen needs to create the
// window; its value is not read.
[[maybe_unused]] const bool registered = VmxRegisterClass(kClass, ListProc);

} // namespace

void VmxComboDrawItem(HWND combo, HDC dc, int item, UINT state, const RECT& rect)
{
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_COMBOBOX;
    d.CtlID = UINT(GetDlgCtrlID(combo));
    d.itemID = UINT(item);
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = state;
    d.hwndItem = combo;
    d.hDC = dc;
    d.rcItem = rect;
    // The message is sent, not posted, so d on the stack lives until the parent has drawn.
    if (HWND parent = GetParent(combo))
        SendMessageW(parent, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
}

HWND VmxComboListOpen(HWND combo, int droppedHeight)
{
    RECT box{};
    GetWindowRect(combo, &box);
    // As many whole items as the room below the closed box holds (at least one), as the
    // template's height leaves it.
    int count = Count(combo), room = droppedHeight - int(box.bottom - box.top), content = 0;
    // With a droppedHeight of 100 and a closed box of 22, room is 78: four items of 16 make 64, a
    // fifth would make 80, so the window becomes 66 high with its frame.
    for (int i = 0; i < count && (i == 0 || content + ItemHeight(combo, i) <= room); ++i)
        content += ItemHeight(combo, i);
    // An empty list still gets 16 pixels inside the frame.
    int height = std::max(content, 16) + 2;
    // Below the box, or above it when the screen has no room below.
    int top = box.bottom;
    // Opens upward only if the list fits there whole; otherwise it stays below, even past the
    // screen's edge.
    if (top + height > GetSystemMetrics(SM_CYSCREEN) && box.top - height >= 0)
        top = box.top - height;
    // Climbs out of the child windows, since a popup is owned by a top-level window.
    HWND owner = combo;
    while (owner && (GetWindowLongPtrW(owner, GWL_STYLE) & WS_CHILD))
        owner = GetParent(owner);
    HWND list = CreateWindowExW(0, kClass, u"", WS_POPUP | WS_VISIBLE, box.left, top, box.right - box.left, height,
                                owner, 0, nullptr);
    if (!list)
        return nullptr;
    ListState& s = VmxWindowState<ListState>(list);
    // The combo must be set before ShowItem, which asks it for item heights. With no selection the
    // index is -1 and top stays 0.
    s.combo = combo;
    ShowItem(list, s, int(SendMessageW(combo, CB_GETCURSEL, 0, 0)));
    return list;
}

int VmxComboListTop(HWND list)
{
    // The class is checked first, because only a list window carries a ListState.
    return IsList(list) ? VmxWindowState<ListState>(list).top : -1;
}

bool VmxComboListItemRect(HWND list, int index, RECT* rect)
{
    if (!IsList(list) || !rect)
        return false;
    const ListState& s = VmxWindowState<ListState>(list);
    if (index < s.top || index >= Count(s.combo))
        return false;
    int y = 1;
    for (int i = s.top; i < index; ++i)
        y += ItemHeight(s.combo, i);
    RECT client{};
    GetClientRect(list, &client);
    *rect = RECT{1, y, client.right - 1, y + ItemHeight(s.combo, index)};
    // False here still leaves the rectangle filled in, for an item that is partly or wholly below
    // the visible area; the earlier returns leave it untouched.
    return rect->bottom <= client.bottom - 1;
}
