// The window manager of the headless windows: records, classes, messages, focus, visibility.
#include "ui/Window.h"

#include "ui/Controls.h"
#include "ui/Mouse.h"
#include "ui/WindowPaint.h"
#include "ui/Wnd.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

namespace {

struct WindowRecord {
    CString className;
    WNDPROC proc = nullptr;
    CString text;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT id = 0;
    HWND parent = nullptr;
    std::vector<HWND> children;
    RECT rect;
    CWnd* object = nullptr;
    LRESULT dialogResult = 0;
    std::unique_ptr<VmxControlState> state;
    unsigned serial = 0; // creation order
};

struct Posted {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct Manager {
    std::set<WindowRecord*> live;
    std::map<std::u16string, WNDPROC> classes;
    std::deque<Posted> posted;
    VmxMessageHook hook;
    HWND focus = nullptr;
    unsigned serial = 0;
};

std::u16string Fold(std::u16string_view name)
{
    std::u16string folded(name);
    for (char16_t& c : folded)
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
    return folded;
}

Manager& Windows()
{
    static Manager* manager = [] {
        auto* m = new Manager;
        m->classes[Fold(u"Edit")] = VmxEditProc;
        m->classes[Fold(u"Button")] = VmxButtonProc;
        m->classes[Fold(u"Static")] = VmxStaticProc;
        m->classes[Fold(u"ComboBox")] = VmxComboBoxProc;
        m->classes[Fold(u"msctls_updown32")] = VmxUpDownProc;
        m->classes[Fold(u"SysTabControl32")] = VmxTabControlProc;
        m->classes[Fold(u"#32770")] = VmxDialogClassProc;
        return m;
    }();
    return *manager;
}

WindowRecord* Record(HWND hwnd)
{
    auto* record = reinterpret_cast<WindowRecord*>(hwnd);
    return record && Windows().live.count(record) ? record : nullptr;
}

HWND Handle(WindowRecord* record)
{
    return reinterpret_cast<HWND>(record);
}

} // namespace

BOOL VmxRegisterClass(LPCWSTR className, WNDPROC proc)
{
    if (!className || !*className)
        return FALSE;
    Windows().classes[Fold(className)] = proc;
    return TRUE;
}

WNDPROC VmxClassProc(LPCWSTR className)
{
    auto it = Windows().classes.find(Fold(className ? className : u""));
    return it == Windows().classes.end() ? nullptr : it->second;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR text, DWORD style, int x, int y, int width, int height,
                     HWND parent, UINT id, LPVOID)
{
    if (parent && !Record(parent))
        return nullptr;
    auto* record = new WindowRecord;
    record->className = className ? className : u"";
    record->proc = VmxClassProc(className);
    if (!record->proc) {
        delete record;
        return nullptr;
    }
    record->text = text ? text : u"";
    record->style = style;
    record->exStyle = exStyle;
    record->id = id;
    record->parent = parent;
    record->rect = {x, y, x + width, y + height};
    record->serial = ++Windows().serial;
    Windows().live.insert(record);
    if (parent)
        Record(parent)->children.push_back(Handle(record));
    HWND hwnd = Handle(record);
    InvalidateRect(hwnd, nullptr, TRUE);
    if (SendMessageW(hwnd, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    return hwnd;
}

BOOL IsWindow(HWND hwnd)
{
    return Record(hwnd) != nullptr;
}

BOOL DestroyWindow(HWND hwnd)
{
    WindowRecord* record = Record(hwnd);
    if (!record)
        return FALSE;
    Manager& m = Windows();
    // A focus inside the window goes away with it.
    for (HWND f = m.focus; f; f = GetParent(f))
        if (f == hwnd) {
            m.focus = nullptr;
            break;
        }
    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    std::vector<HWND> children = record->children;
    for (HWND child : children)
        DestroyWindow(child);
    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
    if (CWnd* object = record->object) {
        record->object = nullptr;
        object->VmxDetachDestroyed();
    }
    VmxForgetTemporaryWnd(hwnd);
    if (WindowRecord* parent = Record(record->parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
    }
    m.live.erase(record);
    delete record;
    return TRUE;
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* record = Record(hwnd);
    if (!record)
        return 0;
    if (Windows().hook) {
        VmxMessageHook hook = Windows().hook;
        hook(hwnd, message, wParam, lParam);
    }
    if (record->object)
        return record->object->WindowProc(message, wParam, lParam);
    return VmxCallClassProc(hwnd, message, wParam, lParam);
}

LRESULT VmxCallClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* record = Record(hwnd);
    if (!record)
        return 0;
    if (record->proc)
        return record->proc(hwnd, message, wParam, lParam);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* record = Record(hwnd);
    if (!record)
        return 0;
    switch (message) {
    case WM_SETTEXT: record->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u""; return TRUE;
    case WM_GETTEXTLENGTH: return record->text.GetLength();
    case WM_GETTEXT: {
        int room = int(wParam);
        auto* out = reinterpret_cast<LPWSTR>(lParam);
        if (room <= 0 || !out)
            return 0;
        int n = std::min(room - 1, record->text.GetLength());
        std::copy_n(record->text.GetString(), n, out);
        out[n] = 0;
        return n;
    }
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_MOUSEWHEEL:
        // A child that does not scroll hands the wheel up to its parent.
        if ((record->style & WS_CHILD) && record->parent)
            return SendMessageW(record->parent, message, wParam, lParam);
        return 0;
    default: return 0;
    }
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!Record(hwnd))
        return FALSE;
    Windows().posted.push_back({hwnd, message, wParam, lParam});
    return TRUE;
}

BOOL VmxDispatchPosted()
{
    Manager& m = Windows();
    BOOL any = FALSE;
    while (!m.posted.empty()) {
        Posted p = m.posted.front();
        m.posted.pop_front();
        any = TRUE;
        if (Record(p.hwnd))
            SendMessageW(p.hwnd, p.message, p.wParam, p.lParam);
    }
    return any;
}

VmxMessageHook VmxSetMessageHook(VmxMessageHook hook)
{
    std::swap(Windows().hook, hook);
    return hook;
}

HWND GetParent(HWND hwnd)
{
    WindowRecord* record = Record(hwnd);
    return record ? record->parent : nullptr;
}

HWND GetDlgItem(HWND dialog, int id)
{
    WindowRecord* record = Record(dialog);
    if (!record)
        return nullptr;
    for (HWND child : record->children)
        if (int(Record(child)->id) == id)
            return child;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    WindowRecord* record = Record(hwnd);
    return record ? int(record->id) : 0;
}

std::vector<HWND> VmxTopLevelWindows()
{
    std::vector<WindowRecord*> tops;
    for (WindowRecord* r : Windows().live)
        if (!(r->style & WS_CHILD))
            tops.push_back(r);
    std::sort(tops.begin(), tops.end(), [](WindowRecord* a, WindowRecord* b) { return a->serial < b->serial; });
    std::vector<HWND> handles;
    for (WindowRecord* r : tops)
        handles.push_back(Handle(r));
    return handles;
}

std::vector<HWND> VmxChildren(HWND hwnd)
{
    WindowRecord* record = Record(hwnd);
    return record ? record->children : std::vector<HWND>();
}

CString VmxClassName(HWND hwnd)
{
    WindowRecord* record = Record(hwnd);
    return record ? record->className : CString();
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index)
{
    WindowRecord* record = Record(hwnd);
    if (!record)
        return 0;
    switch (index) {
    case GWL_STYLE: return LONG_PTR(record->style);
    case GWL_EXSTYLE: return LONG_PTR(record->exStyle);
    case GWL_ID: return LONG_PTR(record->id);
    default: return 0;
    }
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value)
{
    WindowRecord* record = Record(hwnd);
    if (!record)
        return 0;
    LONG_PTR old = GetWindowLongPtrW(hwnd, index);
    switch (index) {
    case GWL_STYLE: record->style = DWORD(value); break;
    case GWL_EXSTYLE: record->exStyle = DWORD(value); break;
    case GWL_ID: record->id = UINT(value); break;
    default: return 0;
    }
    return old;
}

void VmxSetDialogResult(HWND hwnd, LRESULT result)
{
    if (WindowRecord* record = Record(hwnd))
        record->dialogResult = result;
}

LRESULT VmxDialogResult(HWND hwnd)
{
    WindowRecord* record = Record(hwnd);
    return record ? record->dialogResult : 0;
}

int GetWindowTextLengthW(HWND hwnd)
{
    return int(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

int GetWindowTextW(HWND hwnd, LPWSTR text, int maxCount)
{
    return int(SendMessageW(hwnd, WM_GETTEXT, WPARAM(maxCount), reinterpret_cast<LPARAM>(text)));
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text)
{
    return BOOL(SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u"")));
}

CString VmxWindowText(HWND hwnd)
{
    int length = GetWindowTextLengthW(hwnd);
    std::u16string buffer(size_t(length) + 1, u'\0');
    int n = GetWindowTextW(hwnd, buffer.data(), length + 1);
    buffer.resize(size_t(std::max(n, 0)));
    return CString(std::move(buffer));
}

CString& VmxStoredText(HWND hwnd)
{
    static CString none;
    WindowRecord* record = Record(hwnd);
    if (!record) {
        none.Empty();
        return none;
    }
    return record->text;
}

BOOL ShowWindow(HWND hwnd, int command)
{
    WindowRecord* record = Record(hwnd);
    if (!record)
        return FALSE;
    BOOL wasVisible = (record->style & WS_VISIBLE) != 0;
    BOOL show = command != SW_HIDE;
    if (show != wasVisible) {
        if (show)
            record->style |= WS_VISIBLE;
        else
            record->style &= ~DWORD(WS_VISIBLE);
        SendMessageW(hwnd, WM_SHOWWINDOW, WPARAM(show), 0);
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd)
{
    // A popup's owner is not its parent: the chain ends at the first window that is no child.
    for (WindowRecord* r = Record(hwnd); r; r = (r->style & WS_CHILD) ? Record(r->parent) : nullptr)
        if (!(r->style & WS_VISIBLE))
            return FALSE;
    return Record(hwnd) != nullptr;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    WindowRecord* record = Record(hwnd);
    if (!record)
        return FALSE;
    BOOL wasDisabled = (record->style & WS_DISABLED) != 0;
    if (bool(enable) == bool(wasDisabled)) {
        if (enable) {
            record->style &= ~DWORD(WS_DISABLED);
        } else {
            record->style |= WS_DISABLED;
            if (Windows().focus == hwnd)
                SetFocus(nullptr);
        }
        SendMessageW(hwnd, WM_ENABLE, WPARAM(enable), 0);
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    for (WindowRecord* r = Record(hwnd); r; r = (r->style & WS_CHILD) ? Record(r->parent) : nullptr)
        if (r->style & WS_DISABLED)
            return FALSE;
    return Record(hwnd) != nullptr;
}

HWND SetFocus(HWND hwnd)
{
    Manager& m = Windows();
    if (hwnd && !Record(hwnd))
        return nullptr;
    HWND old = m.focus;
    if (old == hwnd)
        return old;
    m.focus = hwnd;
    if (old)
        SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd && m.focus == hwnd)
        SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus()
{
    HWND focus = Windows().focus;
    return Record(focus) ? focus : nullptr;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL)
{
    WindowRecord* record = Record(hwnd);
    if (!record)
        return FALSE;
    record->rect = {x, y, x + width, y + height};
    SendMessageW(hwnd, WM_SIZE, 0, MAKELPARAM(width, height));
    return TRUE;
}

BOOL VmxGetChildRect(HWND hwnd, RECT* rect)
{
    WindowRecord* record = Record(hwnd);
    if (!record || !rect)
        return FALSE;
    *rect = record->rect;
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect)
{
    WindowRecord* record = Record(hwnd);
    if (!record || !rect)
        return FALSE;
    RECT r = record->rect;
    for (WindowRecord *c = record, *p = Record(record->parent); p && (c->style & WS_CHILD);
         c = p, p = Record(p->parent)) {
        r.left += p->rect.left;
        r.right += p->rect.left;
        r.top += p->rect.top;
        r.bottom += p->rect.top;
    }
    *rect = r;
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect)
{
    WindowRecord* record = Record(hwnd);
    if (!record || !rect)
        return FALSE;
    *rect = {0, 0, record->rect.right - record->rect.left, record->rect.bottom - record->rect.top};
    return TRUE;
}

VmxControlState* VmxGetControlState(HWND hwnd)
{
    WindowRecord* record = Record(hwnd);
    return record ? record->state.get() : nullptr;
}

void VmxSetControlState(HWND hwnd, std::unique_ptr<VmxControlState> state)
{
    if (WindowRecord* record = Record(hwnd))
        record->state = std::move(state);
}

CWnd* VmxAttachedObject(HWND hwnd)
{
    WindowRecord* record = Record(hwnd);
    return record ? record->object : nullptr;
}

void VmxAttachObject(HWND hwnd, CWnd* object)
{
    if (WindowRecord* record = Record(hwnd))
        record->object = object;
}

void VmxNotifyParent(HWND control, WORD code)
{
    HWND parent = GetParent(control);
    if (parent)
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}
