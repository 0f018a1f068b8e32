#include "grid/GridUserInput.h"

#include "grid/GridCellBool.h"
#include "grid/GridCellNumber.h"
#include "ui/Controls.h"
#include "ui/Mouse.h"
#include "ui/UserInput.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The visible grid window, scrolled so that the value's row is on screen, and the row's rect.
CString Reach(CExtPropertyGridCtrl& grid, CExtPropertyValue& value, CExtPropertyGridWnd*& wnd, RECT& rect)
{
    wnd = grid.GetActiveGridWindow();
    if (!wnd || !wnd->m_hWnd)
        return u"the grid has no window";
    CString why = VmxUserReachable(wnd->m_hWnd);
    if (!why.IsEmpty())
        return why;
    int row = wnd->RowOf(&value);
    if (row < 0)
        return u"the grid window does not show \"" + value.NameGet() + u"\"";
    // A person turns the wheel over the grid until the whole row shows: a notch never scrolls
    // more than a page, so the row cannot be passed by.
    RECT client{};
    wnd->GetClientRect(&client);
    auto whole = [&] { return wnd->RowRect(row, &rect) && rect.bottom <= client.bottom; };
    for (int guard = 0; !whole() && guard <= wnd->RowCount(); ++guard) {
        int top = wnd->TopRow();
        CString turned = VmxGridUserWheel(grid, row < top ? 1 : -1);
        if (!turned.IsEmpty())
            return turned;
        // The rows stay put at either end, or while the open editor holds a text it refuses.
        if (wnd->TopRow() == top)
            return wnd->EditorWindow() && !wnd->LastError().IsEmpty()
                       ? wnd->LastError()
                       : CString(u"the row cannot be scrolled onto the screen");
    }
    if (!whole())
        return u"the row cannot be scrolled onto the screen";
    return CString();
}

CString ClickValue(CExtPropertyGridCtrl& grid, CExtPropertyValue& value, int xFromRight, int y,
                   CExtPropertyGridWnd** out = nullptr)
{
    CExtPropertyGridWnd* wnd = nullptr;
    RECT rect{};
    CString why = Reach(grid, value, wnd, rect);
    if (!why.IsEmpty())
        return why;
    if (wnd->FocusedRow() != wnd->RowOf(&value)) {
        VmxUserPress(wnd->m_hWnd, 2, rect.top + 2);
        if (wnd->FocusedRow() != wnd->RowOf(&value))
            return wnd->LastError().IsEmpty() ? CString(u"the row did not take the focus") : wnd->LastError();
    }
    int x = xFromRight >= 0 ? rect.right - 1 - xFromRight : rect.right / 2 - xFromRight;
    VmxUserPress(wnd->m_hWnd, x, rect.top + y);
    if (out)
        *out = wnd;
    return CString();
}

// A click in the value column's text part: it opens the editor of a text cell.
CString OpenEditor(CExtPropertyGridCtrl& grid, CExtPropertyValue& value, HWND& editor)
{
    CExtPropertyGridWnd* wnd = grid.GetActiveGridWindow();
    editor = wnd ? wnd->EditorWindow() : nullptr;
    if (editor && wnd->RowOf(&value) == wnd->FocusedRow())
        return CString();
    CString why = ClickValue(grid, value, -(VMX_PGRID_BUTTON_WIDTH + 4), VMX_PGRID_ROW_HEIGHT / 2, &wnd);
    if (!why.IsEmpty())
        return why;
    editor = wnd->EditorWindow();
    return editor ? CString() : CString(u"the item has no text editor");
}

} // namespace

CExtPropertyValue* VmxGridFindValue(CExtPropertyGridCtrl& grid, const CString& path)
{
    CExtPropertyStore* store = grid.GetPropertyStore();
    if (!store)
        return nullptr;
    int slash = path.Find(u'/');
    CExtPropertyItem* item = nullptr;
    if (slash < 0) {
        item = store->ItemGetByName(path);
    } else if (CExtPropertyItem* category = store->ItemGetByName(path.Left(slash))) {
        item = category->ItemGetByName(path.Mid(slash + 1));
    }
    return dynamic_cast<CExtPropertyValue*>(item);
}

CString VmxGridUserWheel(CExtPropertyGridCtrl& grid, int notches)
{
    CExtPropertyGridWnd* wnd = grid.GetActiveGridWindow();
    if (!wnd || !wnd->m_hWnd)
        return u"the grid has no window";
    CString why = VmxUserReachable(wnd->m_hWnd);
    if (!why.IsEmpty())
        return why;
    // The mouse rests on the names, left of anything the value column may have open.
    RECT client{};
    wnd->GetClientRect(&client);
    POINT at{4, std::max<LONG>(0, client.bottom / 2)};
    ClientToScreen(wnd->m_hWnd, &at);
    VmxUserMouseMove(at);
    // The wheel goes to the window under the mouse (a page shown outside any top-level window
    // is found by no hit test: the grid window then).
    HWND under = WindowFromPoint(at);
    if (!under)
        under = wnd->m_hWnd;
    for (int i = 0; i < std::abs(notches); ++i)
        SendMessageW(under, WM_MOUSEWHEEL, MAKEWPARAM(0, notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA),
                     MAKELPARAM(at.x, at.y));
    return CString();
}

CString VmxGridUserFocus(CExtPropertyGridCtrl& grid, CExtPropertyValue& value)
{
    CExtPropertyGridWnd* wnd = nullptr;
    RECT rect{};
    CString why = Reach(grid, value, wnd, rect);
    if (!why.IsEmpty())
        return why;
    VmxUserPress(wnd->m_hWnd, 2, rect.top + 2);
    if (wnd->FocusedRow() != wnd->RowOf(&value))
        return wnd->LastError().IsEmpty() ? CString(u"the row did not take the focus") : wnd->LastError();
    return CString();
}

CString VmxGridUserSet(CExtPropertyGridCtrl& grid, CExtPropertyValue& value, const CString& text)
{
    HWND editor = nullptr;
    CString why = OpenEditor(grid, value, editor);
    if (!why.IsEmpty())
        return why;
    SendMessageW(editor, EM_SETSEL, 0, LPARAM(-1));
    for (char16_t ch : text.str())
        VmxDeliverKey(editor, 0, ch);
    CExtPropertyGridWnd* wnd = grid.GetActiveGridWindow();
    VmxDeliverKey(editor, VK_RETURN);
    if (wnd->EditorWindow())
        return wnd->LastError();
    return CString();
}

CString VmxGridUserType(CExtPropertyGridCtrl& grid, CExtPropertyValue& value, const CString& text)
{
    HWND editor = nullptr;
    CString why = OpenEditor(grid, value, editor);
    if (!why.IsEmpty())
        return why;
    for (char16_t ch : text.str())
        VmxDeliverKey(editor, 0, ch);
    return CString();
}

CString VmxGridUserCheck(CExtPropertyGridCtrl& grid, CExtPropertyValue& value, bool checked)
{
    auto* box = dynamic_cast<CExtGridCellBool*>(value.CurrentCellGet());
    if (!box)
        return u"not a check box";
    if (box->GetCheck() == checked)
        return VmxGridUserFocus(grid, value);
    CExtPropertyGridWnd* wnd = grid.GetActiveGridWindow();
    RECT rect{};
    CString why = Reach(grid, value, wnd, rect);
    if (!why.IsEmpty())
        return why;
    if (wnd->FocusedRow() != wnd->RowOf(&value))
        VmxUserPress(wnd->m_hWnd, 2, rect.top + 2);
    VmxUserPress(wnd->m_hWnd, rect.right / 2 + VMX_PGRID_BUTTON_WIDTH / 2, rect.top + VMX_PGRID_ROW_HEIGHT / 2);
    return CString();
}

CString VmxGridUserPick(CExtPropertyGridCtrl& grid, CExtPropertyValue& value, const CString& entry)
{
    CExtPropertyGridWnd* wnd = nullptr;
    CString why = ClickValue(grid, value, VMX_PGRID_BUTTON_WIDTH / 2, VMX_PGRID_ROW_HEIGHT / 2, &wnd);
    if (!why.IsEmpty())
        return why;
    HWND list = wnd->DropListWindow();
    if (!list)
        return u"the item has no list";
    std::vector<CString> entries = VmxGridDropListEntries(list);
    int index = int(std::find(entries.begin(), entries.end(), entry) - entries.begin());
    if (index == int(entries.size())) {
        VmxDeliverKey(list, VK_ESCAPE);
        return u"no entry \"" + entry + u"\"";
    }
    // The arrow keys move through the list until the entry shows; then a click on it.
    RECT client{};
    GetClientRect(list, &client);
    int shown = std::max(1, int(client.bottom) / VMX_PGRID_ROW_HEIGHT);
    for (size_t guard = 0; guard <= entries.size(); ++guard) {
        int top = VmxGridDropListTop(list);
        if (index >= top && index < top + shown)
            break;
        VmxDeliverKey(list, index < top ? VK_UP : VK_DOWN);
    }
    int top = VmxGridDropListTop(list);
    if (index < top || index >= top + shown)
        return u"the entry cannot be scrolled into the list";
    VmxUserPress(list, 4, (index - top) * VMX_PGRID_ROW_HEIGHT + VMX_PGRID_ROW_HEIGHT / 2);
    return CString();
}

CString VmxGridUserSpin(CExtPropertyGridCtrl& grid, CExtPropertyValue& value, bool up)
{
    if (!dynamic_cast<CExtGridCellUpDown*>(value.CurrentCellGet()))
        return u"not a spin item";
    int y = up ? 2 : VMX_PGRID_ROW_HEIGHT - 3;
    return ClickValue(grid, value, VMX_PGRID_BUTTON_WIDTH / 2, y);
}

CString VmxGridUserKey(CExtPropertyGridCtrl& grid, CExtPropertyValue& value, UINT key)
{
    CExtPropertyGridWnd* wnd = grid.GetActiveGridWindow();
    if (!wnd || !wnd->m_hWnd)
        return u"the grid has no window";
    HWND target = wnd->EditorWindow();
    if (!target || wnd->FocusedRow() != wnd->RowOf(&value)) {
        CString why = VmxGridUserFocus(grid, value);
        if (!why.IsEmpty())
            return why;
        target = wnd->EditorWindow() ? wnd->EditorWindow() : wnd->m_hWnd;
    }
    ::SetFocus(target);
    VmxDeliverKey(target, key);
    return CString();
}

CString VmxGridUserReset(CExtPropertyGridCtrl& grid, CExtPropertyValue& value)
{
    CString why = VmxGridUserFocus(grid, value);
    if (!why.IsEmpty())
        return why;
    CExtPropertyGridWnd* wnd = grid.GetActiveGridWindow();
    SendMessageW(wnd->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_EXT_PGRID_RESET, 0), 0);
    return CString();
}
