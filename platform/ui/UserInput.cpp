// A person's actions on the headless controls.
#include "ui/UserInput.h"

#include "core/MessageBox.h"
#include "ui/Controls.h"
#include "ui/Mouse.h"

namespace {

bool IsClass(HWND hwnd, const char16_t* name)
{
    return VmxClassName(hwnd).CompareNoCase(name) == 0;
}

DWORD Style(HWND hwnd)
{
    return DWORD(GetWindowLongPtrW(hwnd, GWL_STYLE));
}

// While another window holds the mouse capture (an open popup), a click at a point of the
// control goes to that window, wherever the mouse is: true when it went there.
bool ClickGoesToTheCapture(HWND hwnd, int x, int y)
{
    HWND capture = GetCapture();
    if (!capture || capture == hwnd)
        return false;
    POINT screen{x, y};
    ClientToScreen(hwnd, &screen);
    VmxUserMouseClick(screen);
    return true;
}

// Clicks the box before typing into it: the keys go where the focus is, so typing needs the box
// to have taken both the click and the focus. Empty when it did, else why nothing is typed.
CString ClickToType(HWND edit)
{
    if (!VmxUserPress(edit, 0, 0))
        return u"the click went to the open popup, which closed: nothing was typed";
    if (GetFocus() != edit)
        return u"the box did not take the focus: nothing was typed";
    return CString();
}

// The window that owns the dialog keys: the top of the chain of child windows.
HWND TopDialog(HWND hwnd)
{
    while (hwnd && (Style(hwnd) & WS_CHILD) && GetParent(hwnd))
        hwnd = GetParent(hwnd);
    return hwnd;
}

CString EditOnly(HWND edit)
{
    CString why = VmxUserReachable(edit);
    if (why.IsEmpty() && !IsClass(edit, u"Edit"))
        why = u"not an edit box";
    return why;
}

// Why typing fell short: the box's limit cut what was typed after `cutBefore` cuts.
CString CutByTheLimit(HWND edit, int cutBefore)
{
    if (!IsWindow(edit) || VmxEditCutInsertions(edit) == cutBefore)
        return CString();
    CString why;
    why.Format(u"the box takes %d characters at most: the rest was not typed",
               int(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0)));
    return why;
}

} // namespace

bool VmxUserPress(HWND control, int x, int y)
{
    if (ClickGoesToTheCapture(control, x, y))
        return false;
    SendMessageW(control, WM_LBUTTONDOWN, 1, MAKELPARAM(x, y));
    SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    return true;
}

CString VmxUserReachable(HWND control)
{
    if (!IsWindow(control))
        return u"no such control";
    if (!IsWindowVisible(control))
        return u"hidden";
    if (!IsWindowEnabled(control))
        return u"disabled";
    return CString();
}

CString VmxUserClick(HWND control)
{
    CString why = VmxUserReachable(control);
    if (!why.IsEmpty())
        return why;
    RECT r;
    GetClientRect(control, &r);
    VmxUserPress(control, r.right / 2, r.bottom / 2);
    return CString();
}

CString VmxUserType(HWND edit, const CString& text)
{
    CString why = EditOnly(edit);
    if (!why.IsEmpty())
        return why;
    int cut = VmxEditCutInsertions(edit);
    why = ClickToType(edit);
    if (!why.IsEmpty())
        return why;
    SendMessageW(edit, WM_KEYDOWN, VK_END, 0);
    SendMessageW(edit, WM_KEYUP, VK_END, 0);
    for (char16_t ch : text.str()) {
        if (ch == u'\n')
            continue; // "\r\n" is one Enter
        SendMessageW(edit, WM_CHAR, WPARAM(ch), 0);
    }
    return CutByTheLimit(edit, cut);
}

CString VmxUserReplaceText(HWND edit, const CString& text)
{
    CString why = EditOnly(edit);
    if (!why.IsEmpty())
        return why;
    int cut = VmxEditCutInsertions(edit);
    why = ClickToType(edit);
    if (!why.IsEmpty())
        return why;
    SendMessageW(edit, EM_SETSEL, 0, LPARAM(-1)); // Ctrl+A
    if (text.IsEmpty()) {
        SendMessageW(edit, WM_KEYDOWN, VK_DELETE, 0);
        SendMessageW(edit, WM_KEYUP, VK_DELETE, 0);
        return CString();
    }
    for (char16_t ch : text.str())
        if (ch != u'\n')
            SendMessageW(edit, WM_CHAR, WPARAM(ch), 0);
    return CutByTheLimit(edit, cut);
}

CString VmxUserSetCheck(HWND checkBox, bool checked)
{
    CString why = VmxUserReachable(checkBox);
    if (!why.IsEmpty())
        return why;
    if (!IsClass(checkBox, u"Button") || (Style(checkBox) & BS_TYPEMASK) != BS_AUTOCHECKBOX)
        return u"not a check box";
    if ((SendMessageW(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED) != checked)
        return VmxUserClick(checkBox);
    return CString();
}

CString VmxUserChoose(HWND combo, int index)
{
    CString why = VmxUserReachable(combo);
    if (!why.IsEmpty())
        return why;
    if (!IsClass(combo, u"ComboBox"))
        return u"not a list";
    if (index < 0 || index >= int(SendMessageW(combo, CB_GETCOUNT, 0, 0)))
        return u"no such entry";
    if (!SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0))
        VmxUserPress(combo, 0, 0);
    HWND list = VmxComboDroppedList(combo);
    if (!list)
        return u"the list did not drop";
    // Scrolled until the entry shows, then a click on it where the list draws it.
    RECT item{};
    for (int guard = int(SendMessageW(combo, CB_GETCOUNT, 0, 0));
         !VmxComboListItemRect(list, index, &item) && guard >= 0; --guard)
        SendMessageW(list, WM_VSCROLL, index < VmxComboListTop(list) ? SB_LINEUP : SB_LINEDOWN, 0);
    if (!VmxComboListItemRect(list, index, &item))
        return u"the entry cannot be scrolled into the list";
    POINT p{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(list, &p);
    return VmxUserMouseClick(p);
}

CString VmxUserSpin(HWND upDown, bool up, int times)
{
    CString why = VmxUserReachable(upDown);
    if (!why.IsEmpty())
        return why;
    if (!IsClass(upDown, u"msctls_updown32"))
        return u"not an up-down control";
    RECT r;
    GetClientRect(upDown, &r);
    int y = up ? 0 : r.bottom - 1;
    for (int i = 0; i < times; ++i)
        VmxUserPress(upDown, 0, y);
    return CString();
}

CString VmxUserKey(HWND control, UINT key)
{
    CString why = VmxUserReachable(control);
    if (!why.IsEmpty())
        return why;
    SetFocus(control);
    bool wantsReturn = IsClass(control, u"Edit") && (Style(control) & ES_MULTILINE) && (Style(control) & ES_WANTRETURN);
    if ((key == VK_RETURN && !wantsReturn) || key == VK_ESCAPE) {
        // The dialog manager turns them into the OK (default) and Cancel buttons.
        HWND dialog = TopDialog(control);
        int id = key == VK_RETURN ? IDOK : IDCANCEL;
        HWND button = GetDlgItem(dialog, id);
        if (key == VK_RETURN && button && !IsWindowEnabled(button))
            return CString();
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        return CString();
    }
    SendMessageW(control, WM_KEYDOWN, key, 0);
    if (key == VK_RETURN)
        SendMessageW(control, WM_CHAR, u'\r', 0);
    else if (key == VK_BACK)
        SendMessageW(control, WM_CHAR, VK_BACK, 0);
    if (IsWindow(control))
        SendMessageW(control, WM_KEYUP, key, 0);
    return CString();
}

CString VmxUserClickTab(HWND tab, int index)
{
    CString why = VmxUserReachable(tab);
    if (!why.IsEmpty())
        return why;
    if (index < 0 || index >= int(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0)))
        return u"no such tab";
    RECT r{};
    GetClientRect(tab, &r);
    if (ClickGoesToTheCapture(tab, r.right / 2, r.bottom / 2))
        return CString();
    if (!SendMessageW(tab, VMX_WM_CLICKITEM, WPARAM(index), 0))
        return u"no such tab";
    return CString();
}
