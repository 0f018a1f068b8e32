// CWnd: the class library's C++ object for a window. Messages reach it through WindowProc and
// its message map (the entries below); command and notification messages from a child are
// first offered back to the child's own object (reflection); what nobody handles goes to the
// window's class procedure (DefWindowProc).
#pragma once
#include "core/CString.h"
#include "core/Object.h"
#include "ui/Window.h"

class CDataExchange;
class CWnd;
class CCmdTarget;

using AFX_PMSG = void (CCmdTarget::*)();

enum AfxSig : int {
    AfxSig_end = 0,
    AfxSig_vv,       // void ()
    AfxSig_vNMHDRpl, // void (NMHDR*, LRESULT*)
    AfxSig_lwl,      // LRESULT (WPARAM, LPARAM)
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode; // control notification code, or 0
    UINT nID;
    UINT nLastID;
    int nSig;
    AFX_PMSG pfn;
    void (CCmdTarget::*pfnNotify)(NMHDR*, LRESULT*);
    LRESULT (CCmdTarget::*pfnMessage)(WPARAM, LPARAM);
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

class VMX_EXPORT CCmdTarget : public CObject {
public:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

#define DECLARE_MESSAGE_MAP()                                                                                          \
public:                                                                                                                \
    static const AFX_MSGMAP* GetThisMessageMap();                                                                      \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                                                  \
    {                                                                                                                  \
        return GetThisMessageMap();                                                                                    \
    }                                                                                                                  \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                                    \
    {                                                                                                                  \
        using ThisClass [[maybe_unused]] = theClass;                                                                   \
        using TheBaseClass = baseClass;                                                                                \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                                              \
    {                                                                                                                  \
        0, 0, 0, 0, AfxSig_end, nullptr, nullptr, nullptr                                                              \
    }                                                                                                                  \
    }                                                                                                                  \
    ;                                                                                                                  \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, _messageEntries};                          \
    return &messageMap;                                                                                                \
    }

#define ON_CONTROL(code, id, memberFxn)                                                                                \
    {WM_COMMAND, UINT(code), UINT(id), UINT(id), AfxSig_vv, static_cast<AFX_PMSG>(&ThisClass::memberFxn),              \
     nullptr,    nullptr},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_CONTROL_REFLECT(code, memberFxn)                                                                            \
    {WM_REFLECT_BASE + WM_COMMAND,                                                                                     \
     UINT(code),                                                                                                       \
     0,                                                                                                                \
     0,                                                                                                                \
     AfxSig_vv,                                                                                                        \
     static_cast<AFX_PMSG>(&ThisClass::memberFxn),                                                                     \
     nullptr,                                                                                                          \
     nullptr},
#define ON_NOTIFY(code, id, memberFxn)                                                                                 \
    {WM_NOTIFY,                                                                                                        \
     UINT(code),                                                                                                       \
     UINT(id),                                                                                                         \
     UINT(id),                                                                                                         \
     AfxSig_vNMHDRpl,                                                                                                  \
     nullptr,                                                                                                          \
     static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(&ThisClass::memberFxn),                                       \
     nullptr},
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                                             \
    {WM_REFLECT_BASE + WM_NOTIFY,                                                                                      \
     UINT(code),                                                                                                       \
     0,                                                                                                                \
     0,                                                                                                                \
     AfxSig_vNMHDRpl,                                                                                                  \
     nullptr,                                                                                                          \
     static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(&ThisClass::memberFxn),                                       \
     nullptr},
#define ON_MESSAGE(message, memberFxn)                                                                                 \
    {UINT(message), 0,       0,       0,                                                                               \
     AfxSig_lwl,    nullptr, nullptr, static_cast<LRESULT (CCmdTarget::*)(WPARAM, LPARAM)>(&ThisClass::memberFxn)},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, AfxSig_vv, static_cast<AFX_PMSG>(&ThisClass::OnPaint), nullptr, nullptr},

class VMX_EXPORT CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
    DECLARE_MESSAGE_MAP()
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return GetSafeHwnd(); }

    // The object attached to the window, else a temporary one that lives as long as the window.
    static CWnd* FromHandle(HWND hwnd);
    BOOL Attach(HWND hwnd);
    HWND Detach();
    // Attaches this object so that the window's messages reach it first.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);

    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual BOOL DestroyWindow();

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A child's chance to handle its own notification (the ON_..._REFLECT entries).
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default handling of the message being handled now.
    LRESULT Default();
    virtual void PostNcDestroy() {}
    void OnPaint();

    // Runs when the object is attached to an existing window (SubclassWindow) or to the window
    // CreateEx made, before the window's next message reaches the object.
    virtual void PreSubclassWindow() {}
    // A queued input message on its way to msg->hwnd, offered to the window and then to each
    // of its parents before it is dispatched (VmxPreTranslate); TRUE when this window took it.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // The dialog manager's part of that: a key for msg->hwnd, when that window is this window
    // or inside it and the key is no dialog key (Tab, Enter, Escape), goes straight to it.
    BOOL IsDialogMessage(MSG* msg);

    // Dialog data exchange: TRUE reads the controls into the members, FALSE fills the controls.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* dx);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    void SetWindowText(LPCWSTR text);
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    BOOL ShowWindow(int command);
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    CWnd* SetFocus();
    DWORD GetStyle() const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    void GetWindowRect(RECT* rect) const;
    void GetClientRect(RECT* rect) const;

    // Called by the window manager after WM_NCDESTROY: the window is gone.
    void VmxDetachDestroyed();

protected:
    struct CurrentMessage {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };
    CurrentMessage m_current;

private:
    bool m_subclassed = false;
    bool* m_deletedFlag = nullptr; // set when the object is deleted inside WindowProc
};

// Offers a queued input message to its window's object and then to the objects of its parents,
// in that order (the class library's message loop); TRUE when one took it.
VMX_EXPORT BOOL VmxPreTranslate(MSG* msg);
// A key as the message loop delivers it: WM_KEYDOWN, the WM_CHAR it makes (Enter, Backspace,
// printable characters), WM_KEYUP, each pre-translated first and dispatched to `target`
// when nobody took it. Key 0 delivers the character alone.
VMX_EXPORT void VmxDeliverKey(HWND target, UINT key, char16_t character = 0);

// Looks a message-map entry up through the class and its bases; null when none handles it.
const AFX_MSGMAP_ENTRY* VmxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);
// Forgets the temporary object of a destroyed window.
void VmxForgetTemporaryWnd(HWND hwnd);
