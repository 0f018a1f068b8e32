// CWnd: message-map dispatch, reflection of child notifications, attaching and the wrappers of
// the window functions.
#include "ui/Wnd.h"

#include "core/Exception.h"
#include "ui/DataExchange.h"
#include "ui/OwnerDraw.h"

#include <map>
#include <memory>

// Routes a window's messages to C++ handlers and falls back to the window's class procedure. A
// message enters through WindowProc, which records it as current and passes it to OnWndMsg.
// Commands, notifications and owner-draw requests are offered there to the child's own object
// before this window's message map is searched. What stays unhandled goes to DefWindowProc. An
// object is tied to a handle by Attach, and FromHandle makes a temporary object for a window that
// has none. The key functions at the end run input past PreTranslateMessage before it is sent.
IMPLEMENT_DYNAMIC(CWnd, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The root of the map chain: a table holding just the end marker, and a null base function
    // that stops the lookup.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

const AFX_MSGMAP_ENTRY* VmxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id)
{
    // Searches the most derived class first, so its entry hides a base's entry for the same
    // message. Message and code must match exactly, while the id must lie in the range nID to
    // nLastID: an ON_CONTROL entry for id 5 has 5 in both and matches 5 alone. The table ends at
    // the entry whose nSig is AfxSig_end, so a table without that marker would be read past its
    // end.
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e)
            if (e->nMessage == message && e->nCode == code && e->nID <= id && id <= e->nLastID)
                return e;
    return nullptr;
}

namespace {

std::map<HWND, std::unique_ptr<CWnd>>& Temporaries()
{
    // Allocated once and not destroyed at exit, so windows that go away during static destruction
    // can still look themselves up.
    static auto* temporaries = new std::map<HWND, std::unique_ptr<CWnd>>;
    return *temporaries;
}

// The signature decides which of the entry's three member pointers is set and may be called. A
// notification handler needs somewhere to write its result, so a local one stands in when the
// caller passes null.
LRESULT Call(CCmdTarget* target, const AFX_MSGMAP_ENTRY* entry, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (entry->nSig) {
    case AfxSig_vv: (target->*entry->pfn)(); return 0;
    case AfxSig_vNMHDRpl: {
        LRESULT r = 0;
        (target->*entry->pfnNotify)(reinterpret_cast<NMHDR*>(lParam), result ? result : &r);
        return result ? *result : r;
    }
    case AfxSig_lwl: {
        return (target->*entry->pfnMessage)(wParam, lParam);
    }
    default: return 0;
    }
}

} // namespace

void VmxForgetTemporaryWnd(HWND hwnd)
{
    auto it = Temporaries().find(hwnd);
    if (it != Temporaries().end()) {
        // Cleared first so that the destructor run by the erase finds no window to deal with.
        it->second->m_hWnd = nullptr;
        Temporaries().erase(it);
    }
}

CWnd::~CWnd()
{
    // Tells the WindowProc call still running on this object that it must not touch its members
    // again.
    if (m_deletedFlag)
        *m_deletedFlag = true;
    // Destroys the window only when this object is the attached one; a temporary object merely
    // refers to it. Derived parts are already gone here, so virtual calls made during the
    // destruction reach CWnd's versions.
    if (m_hWnd && VmxAttachedObject(m_hWnd) == this) {
        HWND hwnd = m_hWnd;
        ::DestroyWindow(hwnd);
    }
}

// An attached object takes precedence over a temporary one. Don't keep a returned temporary: it is
// deleted when another object is attached to the window.
CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return nullptr;
    if (CWnd* object = VmxAttachedObject(hwnd))
        return object;
    auto& temporaries = Temporaries();
    auto it = temporaries.find(hwnd);
    if (it == temporaries.end()) {
        auto object = std::make_unique<CWnd>();
        object->m_hWnd = hwnd;
        it = temporaries.emplace(hwnd, std::move(object)).first;
    }
    return it->second.get();
}

BOOL CWnd::Attach(HWND hwnd)
{
    // Keeps the pairing one to one: an object that already has a window, or a window that already
    // has an object, is refused.
    if (!IsWindow(hwnd) || m_hWnd || VmxAttachedObject(hwnd))
        return FALSE;
    VmxForgetTemporaryWnd(hwnd);
    m_hWnd = hwnd;
    VmxAttachObject(hwnd, this);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    // A temporary object must not remove the attachment of the window's real object.
    if (hwnd && VmxAttachedObject(hwnd) == this)
        VmxAttachObject(hwnd, nullptr);
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    m_subclassed = Attach(hwnd);
    // Runs after Attach so that an override can already use m_hWnd.
    if (m_subclassed)
        PreSubclassWindow();
    return m_subclassed;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    return parent && SubclassWindow(::GetDlgItem(parent->m_hWnd, int(id)));
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id)
{
    HWND hwnd = CreateWindowExW(exStyle, className, text, style, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, id, nullptr);
    // The object is attached after the window exists, so messages sent while it is being created
    // don't reach this object.
    if (!hwnd || !Attach(hwnd))
        return FALSE;
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd && ::DestroyWindow(m_hWnd);
}

void CWnd::VmxDetachDestroyed()
{
    // The handle goes first, and PostNcDestroy must stay last because an override may delete this
    // object.
    m_hWnd = nullptr;
    PostNcDestroy();
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A handler may delete the object (a window that deletes itself when it is destroyed):
    // then nothing of it is touched on the way out, whether the handler returns or throws.
    struct Frame {
        CWnd* wnd;
        // A handler may send this window another message, which overwrites m_current. Restoring it
        // lets Default() in the outer handler act on the outer message again.
        CurrentMessage saved;
        bool* outer;
        bool deleted = false;
        ~Frame()
        {
            if (deleted) {
                // The destructor sets just the innermost flag. If a nested message deletes the
                // object, each frame passes the news outward as it unwinds, so the outer calls
                // also leave it alone.
                if (outer)
                    *outer = true;
                return;
            }
            wnd->m_deletedFlag = outer;
            wnd->m_current = saved;
        }
    } frame{this, m_current, m_deletedFlag};
    m_deletedFlag = &frame.deleted;
    m_current = {message, wParam, lParam};
    LRESULT result = 0;
    // The deletion check comes before the virtual call, which would otherwise use a destroyed
    // object.
    if (!OnWndMsg(message, wParam, lParam, &result) && !frame.deleted)
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *result = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        LRESULT r = 0;
        if (!OnNotify(wParam, lParam, &r))
            return FALSE;
        *result = r;
        return TRUE;
    }
    // WM_DRAWITEM carries the control's handle, but WM_MEASUREITEM has just its id, so the control
    // is looked up among this window's children. CWnd::OnChildNotify declines both messages; a
    // control takes part by overriding it.
    if (message == WM_DRAWITEM || message == WM_MEASUREITEM) {
        // Owner-draw requests go back to the control's own object first.
        HWND control = message == WM_DRAWITEM
                           ? reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem
                           : ::GetDlgItem(m_hWnd, int(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlID));
        CWnd* child = VmxAttachedObject(control);
        if (child && child != this && child->OnChildNotify(message, wParam, lParam, result)) {
            *result = TRUE;
            return TRUE;
        }
    }
    // Entries made by ON_MESSAGE and ON_WM_PAINT have code and id 0, hence the zeros.
    if (const AFX_MSGMAP_ENTRY* entry = VmxFindMessageEntry(GetMessageMap(), message, 0, 0)) {
        *result = Call(this, entry, wParam, lParam, nullptr);
        return TRUE;
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    auto control = reinterpret_cast<HWND>(lParam);
    // Without a control handle there is no child to reflect to, and the command goes straight to
    // this window's map.
    if (control) {
        CWnd* child = VmxAttachedObject(control);
        if (child && child != this && child->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
    }
    if (const AFX_MSGMAP_ENTRY* entry = VmxFindMessageEntry(GetMessageMap(), WM_COMMAND, code, id)) {
        Call(this, entry, wParam, lParam, nullptr);
        return TRUE;
    }
    return FALSE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return FALSE;
    CWnd* child = VmxAttachedObject(header->hwndFrom);
    // Once the child takes the notification, this window's own entry for it is not run.
    if (child && child != this && child->OnChildNotify(WM_NOTIFY, 0, lParam, result))
        return TRUE;
    if (const AFX_MSGMAP_ENTRY* entry =
            VmxFindMessageEntry(GetMessageMap(), WM_NOTIFY, UINT(header->code), UINT(header->idFrom))) {
        Call(this, entry, 0, lParam, result);
        return TRUE;
    }
    return FALSE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_COMMAND && message != WM_NOTIFY)
        return FALSE;
    UINT code = message == WM_COMMAND ? HIWORD(wParam) : UINT(reinterpret_cast<NMHDR*>(lParam)->code);
    // Adding WM_REFLECT_BASE keeps an object's reflected entries apart from those for its own
    // children. Reflected entries have id 0, so the control's id plays no part.
    const AFX_MSGMAP_ENTRY* entry = VmxFindMessageEntry(GetMessageMap(), WM_REFLECT_BASE + message, code, 0);
    if (!entry)
        return FALSE;
    Call(this, entry, wParam, lParam, result);
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // An object whose window is gone, or was never attached, answers 0.
    return m_hWnd ? VmxCallClassProc(m_hWnd, message, wParam, lParam) : 0;
}

LRESULT CWnd::Default()
{
    // Uses the parameters as they arrived, not a handler's changed copies.
    return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

void CWnd::OnPaint()
{
    Default();
}

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
        // Reached when no exchange step threw. A CUserException means the exchange was refused and
        // becomes FALSE; other exceptions pass through. Nothing here undoes exchanges made before
        // the throw.
        return TRUE;
    } catch (CUserException* e) {
        e->Delete();
        return FALSE;
    }
}

void CWnd::DoDataExchange(CDataExchange*) {}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return PostMessageW(m_hWnd, message, wParam, lParam);
}

CWnd* CWnd::GetDlgItem(int id) const
{
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

void CWnd::SetWindowText(LPCWSTR text)
{
    SetWindowTextW(m_hWnd, text);
}

void CWnd::GetWindowText(CString& text) const
{
    text = VmxWindowText(m_hWnd);
}

int CWnd::GetWindowTextLength() const
{
    return GetWindowTextLengthW(m_hWnd);
}

BOOL CWnd::ShowWindow(int command)
{
    return ::ShowWindow(m_hWnd, command);
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    return ::EnableWindow(m_hWnd, enable);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}

DWORD CWnd::GetStyle() const
{
    return DWORD(GetWindowLongPtrW(m_hWnd, GWL_STYLE));
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint)
{
    // Turns edges into a size: left 10, top 20, right 110, bottom 50 gives 100 by 30.
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

void CWnd::GetWindowRect(RECT* rect) const
{
    ::GetWindowRect(m_hWnd, rect);
}

void CWnd::GetClientRect(RECT* rect) const
{
    ::GetClientRect(m_hWnd, rect);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::IsDialogMessage(MSG* msg)
{
    if (!m_hWnd || !msg || !IsWindow(msg->hwnd))
        return FALSE;
    if (msg->message != WM_KEYDOWN && msg->message != WM_KEYUP && msg->message != WM_CHAR)
        return FALSE;
    if (msg->wParam == VK_TAB || msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE ||
        (msg->message == WM_CHAR && (msg->wParam == u'\r' || msg->wParam == 0x1B || msg->wParam == u'\t')))
        return FALSE;
    // Climbs from the target until it meets this window; running out of parents means the key
    // belongs elsewhere.
    HWND up = msg->hwnd;
    while (up && up != m_hWnd)
        up = ::GetParent(up);
    if (!up)
        return FALSE;
    ::SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    return TRUE;
}

BOOL VmxPreTranslate(MSG* msg)
{
    // Windows without an attached object are passed over, but the climb continues to their
    // parents.
    for (HWND hwnd = msg ? msg->hwnd : nullptr; hwnd; hwnd = ::GetParent(hwnd))
        if (CWnd* object = VmxAttachedObject(hwnd); object && object->PreTranslateMessage(msg))
            return TRUE;
    return FALSE;
}

void VmxDeliverKey(HWND target, UINT key, char16_t character)
{
    auto deliver = [&](UINT message, WPARAM wParam) {
        // Checked for each message, since handling the key-down may destroy the target before the
        // character or key-up is due.
        if (!IsWindow(target))
            return;
        MSG msg{target, message, wParam, 0, 0, {}};
        if (!VmxPreTranslate(&msg))
            ::SendMessageW(target, message, wParam, 0);
    };
    if (key)
        deliver(WM_KEYDOWN, key);
    // These keys replace the character passed in. VK_RETURN thus gives WM_KEYDOWN, WM_CHAR with
    // '\r', then WM_KEYUP; a key outside this list with character 0 gives no WM_CHAR.
    if (key == VK_RETURN)
        character = u'\r';
    else if (key == VK_BACK)
        character = VK_BACK;
    else if (key == VK_ESCAPE)
        character = 0x1B;
    if (character)
        deliver(WM_CHAR, character);
    if (key)
        deliver(WM_KEYUP, key);
}
