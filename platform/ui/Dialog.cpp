// CDialog and the dialog class's own handling (WM_CLOSE is the Cancel button).
#include "ui/Dialog.h"

#include "core/MessageBox.h"
#include "core/Resource.h"
#include "ui/Controls.h"
#include "ui/ModalDriver.h"
#include "ui/Paint.h"

// Runs a template-based dialog from creation to result. DoModal builds the hidden window and its
// controls, lets WM_INITDIALOG fill them, shows the window and stays in the modal loop until
// EndDialog sets m_bEnded. Button clicks arrive as WM_COMMAND in OnCommand, which leads to OnOK or
// OnCancel and from there to EndDialog.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
END_MESSAGE_MAP()

LRESULT VmxDialogClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        // Closing takes the same path as a click on Cancel, so an override of OnCancel sees both.
        // It works without a Cancel button too: the window handle is then null, and the switch in
        // CDialog::OnCommand looks only at the id.
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
        return 0;
    }
    if (message == WM_PAINT) {
        VmxPaintDialog(hwnd);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND VmxFirstTabStop(HWND dialog)
{
    for (HWND child : VmxChildren(dialog))
        if ((GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP) && IsWindowVisible(child) && IsWindowEnabled(child))
            return child;
    return nullptr;
}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_lpszTemplateName(MAKEINTRESOURCEW(templateId)), m_pParentWnd(parent)
{
}

CDialog::CDialog(LPCWSTR templateName, CWnd* parent) : m_lpszTemplateName(templateName), m_pParentWnd(parent) {}

const VmxDialogTemplate* CDialog::VmxTemplate(std::string* error)
{
    // Only success is remembered; after a failure the next call tries to load again.
    if (!m_templateLoaded) {
        m_templateLoaded = VmxLoadDialogTemplate(m_lpszTemplateName, m_template, m_templateError);
        if (!m_templateLoaded && error)
            *error = m_templateError;
    }
    return m_templateLoaded ? &m_template : nullptr;
}

BOOL CDialog::VmxCreateFromTemplate(HWND parent, bool asChild, POINT origin)
{
    std::string error;
    const VmxDialogTemplate* t = VmxTemplate(&error);
    if (!t) {
        AfxMessageBox(CString::FromUtf8(error), MB_OK | MB_ICONERROR);
        return FALSE;
    }
    // Kept hidden while the controls are made and filled; DoModal shows the finished window.
    DWORD style = t->style & ~DWORD(WS_VISIBLE);
    if (asChild)
        style = (style & ~DWORD(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)) | WS_CHILD | DS_CONTROL;
    // For a popup the origin is in dialog units and is converted with the size. For a child it is
    // already in pixels, so only the converted size is used below.
    RECT r = VmxDialogUnitsToPixels(origin.x, origin.y, t->cx, t->cy);
    if (asChild)
        r = {origin.x, origin.y, origin.x + (r.right - r.left), origin.y + (r.bottom - r.top)};
    if (!CreateEx(asChild ? WS_EX_CONTROLPARENT : 0, u"#32770", asChild ? u"" : t->caption.GetString(), style, r,
                  CWnd::FromHandle(parent), 0))
        return FALSE;
    if (!VmxCreateDialogControls(m_hWnd, *t, error)) {
        AfxMessageBox(CString::FromUtf8(error), MB_OK | MB_ICONERROR);
        DestroyWindow();
        return FALSE;
    }
    HWND first = VmxFirstTabStop(m_hWnd);
    // TRUE from WM_INITDIALOG asks for the default focus; FALSE means the handler placed it
    // itself. A child page leaves the focus where it is.
    if (SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0) && first && !asChild)
        ::SetFocus(first);
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    // Cleared before the window exists, so the same object can run again and an EndDialog during
    // WM_INITDIALOG still counts.
    m_bEnded = false;
    m_nModalResult = -1;
    VmxSetLastModalResult(-1);
    if (!VmxCreateFromTemplate(owner, false))
        return -1;
    ShowWindow(SW_SHOW);
    VmxRunModalLoop(m_hWnd, owner, [this] { return m_bEnded; });
    DestroyWindow();
    VmxSetLastModalResult(m_nModalResult);
    return m_nModalResult;
}

void CDialog::EndDialog(int result)
{
    // Only records the result and raises the flag the modal loop tests. The window lives until
    // DoModal destroys it, so the calling handler can still use its controls.
    m_nModalResult = result;
    m_bEnded = true;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A failed exchange leaves the dialog open for the user to correct the entry.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_INITDIALOG) {
        *result = OnInitDialog();
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, result);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base class goes first: a command it handles never reaches the default OK and Cancel
    // below.
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK: OnOK(); return TRUE;
    case IDCANCEL: OnCancel(); return TRUE;
    default: return FALSE;
    }
}
