#include "grid/GridDropList.h"

#include "grid/PropertyGridWnd.h"
#include "ui/Controls.h"
#include "ui/Painter.h"
#include "ui/SystemMetrics.h"

#include <algorithm>

namespace {

struct DropListState : VmxControlState {
    std::vector<CString> entries;
    int top = 0;
    int highlight = -1;
};

DropListState* StateOf(HWND list)
{
    if (!IsWindow(list) || VmxClassName(list).CompareNoCase(VMX_PGRID_DROPLIST_CLASS) != 0)
        return nullptr;
    return &VmxWindowState<DropListState>(list);
}

int RowsShown(HWND list)
{
    RECT client{};
    GetClientRect(list, &client);
    return std::max(1, int(client.bottom - client.top) / VMX_PGRID_ROW_HEIGHT);
}

// Scrolls the list as little as needed for the highlighted entry to show.
void ShowHighlight(HWND list, DropListState& state)
{
    int shown = RowsShown(list);
    int count = int(state.entries.size());
    if (state.highlight >= 0) {
        if (state.highlight < state.top)
            state.top = state.highlight;
        else if (state.highlight >= state.top + shown)
            state.top = state.highlight - shown + 1;
    }
    state.top = std::clamp(state.top, 0, std::max(0, count - shown));
}

void Choose(HWND list, int index)
{
    SendMessageW(GetParent(list), VMX_WM_DROPLIST_CHOSEN, WPARAM(index), 0);
}

void Paint(HWND list, const DropListState& state)
{
    VmxPainter p(list);
    if (!p)
        return;
    const RECT& client = p.client();
    p.Fill(client, GetSysColor(COLOR_WINDOW));
    for (int i = state.top; i < int(state.entries.size()); ++i) {
        int y = (i - state.top) * VMX_PGRID_ROW_HEIGHT;
        if (y >= client.bottom)
            break;
        RECT r{client.left + 1, y, client.right - 1, y + VMX_PGRID_ROW_HEIGHT};
        bool hot = i == state.highlight;
        if (hot)
            p.Fill(r, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(p.dc(), GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        p.Text(state.entries[size_t(i)], {r.left + 3, r.top, r.right - 2, r.bottom},
               DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    p.Frame(client, GetSysColor(COLOR_WINDOWFRAME));
}

LRESULT DropListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DropListState& state = VmxWindowState<DropListState>(hwnd);
    int count = int(state.entries.size());
    switch (message) {
    case VMX_WM_CLICKITEM:
        if (wParam >= state.entries.size())
            return 0;
        Choose(hwnd, int(wParam));
        return 1;
    case WM_LBUTTONDOWN: return 0;
    case WM_LBUTTONUP: {
        // The list chooses when the button comes up over an entry, as a person's click ends
        // (choosing closes the list).
        int y = short(HIWORD(lParam));
        int index = y < 0 ? -1 : state.top + y / VMX_PGRID_ROW_HEIGHT;
        if (index >= 0 && index < count && y < RowsShown(hwnd) * VMX_PGRID_ROW_HEIGHT)
            Choose(hwnd, index);
        return 0;
    }
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_DOWN: state.highlight = std::min(count - 1, state.highlight + 1); break;
        case VK_UP: state.highlight = std::max(count > 0 ? 0 : -1, state.highlight - 1); break;
        case VK_NEXT: state.highlight = std::min(count - 1, std::max(0, state.highlight) + RowsShown(hwnd)); break;
        case VK_PRIOR: state.highlight = std::max(count > 0 ? 0 : -1, state.highlight - RowsShown(hwnd)); break;
        case VK_RETURN:
            if (state.highlight >= 0)
                Choose(hwnd, state.highlight);
            return 0;
        case VK_ESCAPE: Choose(hwnd, -1); return 0;
        default: return 0;
        }
        ShowHighlight(hwnd, state);
        return 0;
    case WM_PAINT: Paint(hwnd, state); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace

void VmxRegisterGridDropList()
{
    static const bool registered = VmxRegisterClass(VMX_PGRID_DROPLIST_CLASS, DropListProc);
    (void)registered;
}

void VmxGridDropListFill(HWND list, const std::vector<CString>& entries, int highlight)
{
    DropListState* state = StateOf(list);
    if (!state)
        return;
    state->entries = entries;
    state->highlight = highlight >= 0 && highlight < int(entries.size()) ? highlight : -1;
    state->top = 0;
    ShowHighlight(list, *state);
}

std::vector<CString> VmxGridDropListEntries(HWND list)
{
    DropListState* state = StateOf(list);
    return state ? state->entries : std::vector<CString>();
}

int VmxGridDropListTop(HWND list)
{
    DropListState* state = StateOf(list);
    return state ? state->top : -1;
}

int VmxGridDropListHighlight(HWND list)
{
    DropListState* state = StateOf(list);
    return state ? state->highlight : -1;
}
