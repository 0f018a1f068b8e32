// Property sheets and pages.
#include "ui/PropertySheet.h"

#include "core/MessageBox.h"
#include "core/Resource.h"
#include "ui/ModalDriver.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertyPage, CDialog)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
END_MESSAGE_MAP()

namespace {

// The sheet's frame, laid out for the pages when the sheet opens (sizes in dialog units).
const char kFrameTemplate[] = R"(DIALOG 0
STYLE DS_MODALFRAME|DS_3DLOOK|DS_SETFONT|WS_POPUP|WS_CAPTION|WS_SYSMENU|WS_CLIPSIBLINGS
FONT 8 "MS Shell Dlg"
CONTROL "" 12320 "SysTabControl32" WS_CHILD|WS_VISIBLE|WS_TABSTOP|WS_GROUP|WS_CLIPSIBLINGS 0 0 0 0
CONTROL "OK" 1 "Button" BS_DEFPUSHBUTTON|WS_CHILD|WS_VISIBLE|WS_TABSTOP|WS_GROUP 0 0 50 14
CONTROL "Cancel" 2 "Button" BS_PUSHBUTTON|WS_CHILD|WS_VISIBLE|WS_TABSTOP 0 0 50 14
CONTROL "&Apply" 12321 "Button" BS_PUSHBUTTON|WS_CHILD|WS_VISIBLE|WS_TABSTOP|WS_DISABLED 0 0 50 14
CONTROL "Help" 9 "Button" BS_PUSHBUTTON|WS_CHILD|WS_VISIBLE|WS_TABSTOP 0 0 50 14
)";

const int kMargin = 7;     // dialog units around the tabs and between the buttons
const int kTabHeader = 14; // dialog units of the tab row above a page
const int kButtonGap = 4;

} // namespace

// Pages

CPropertyPage::CPropertyPage(UINT templateId, UINT) : CDialog(templateId)
{
    m_psp.pszTemplate = m_lpszTemplateName;
}

CString CPropertyPage::VmxCaption()
{
    if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle)
        return m_psp.pszTitle;
    const VmxDialogTemplate* t = VmxTemplate();
    return t ? t->caption : CString();
}

BOOL CPropertyPage::OnSetActive()
{
    // The first activation follows WM_INITDIALOG, which filled the controls already.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    switch (header ? header->code : 0) {
    case PSN_SETACTIVE: *result = OnSetActive() ? 0 : -1; return TRUE;
    case PSN_KILLACTIVE: *result = OnKillActive() ? FALSE : TRUE; return TRUE;
    case PSN_APPLY: *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; return TRUE;
    case PSN_RESET:
        OnReset();
        *result = 0;
        return TRUE;
    case PSN_QUERYCANCEL: *result = OnQueryCancel() ? FALSE : TRUE; return TRUE;
    case PSN_HELP: *result = 0; return TRUE;
    default: return CDialog::OnNotify(wParam, lParam, result);
    }
}

// The sheet

CPropertySheet::CPropertySheet(LPCWSTR caption, CWnd* parent, UINT selectPage)
    : m_strCaption(caption), m_pParentWnd(parent)
{
    m_psh.pszCaption = m_strCaption.GetString();
    m_psh.hwndParent = parent ? parent->m_hWnd : nullptr;
    m_psh.nStartPage = selectPage;
}

CPropertySheet::~CPropertySheet()
{
    if (m_hWnd)
        DestroyWindow();
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    m_pages.push_back(page);
    m_psh.nPages = UINT(m_pages.size());
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < int(m_pages.size()) ? m_pages[size_t(index)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(m_active);
}

HWND CPropertySheet::GetTabControl() const
{
    return ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL);
}

LRESULT CPropertySheet::NotifyPage(CPropertyPage* page, int code)
{
    PSHNOTIFY nm{{m_hWnd, 0, code}, 0};
    return SendMessageW(page->m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
}

bool CPropertySheet::CreateFrame()
{
    VmxDialogTemplate frame;
    std::string error;
    if (!VmxParseDialogTemplate(kFrameTemplate, frame, error))
        return false;
    // The frame fits the largest page; the tabs carry the pages' captions.
    int cx = 0, cy = 0;
    for (CPropertyPage* page : m_pages) {
        const VmxDialogTemplate* t = page->VmxTemplate(&error);
        if (!t) {
            AfxMessageBox(CString::FromUtf8(error), MB_OK | MB_ICONERROR);
            return false;
        }
        cx = std::max(cx, t->cx);
        cy = std::max(cy, t->cy);
    }
    int tabCx = cx + 2 * 4, tabCy = cy + kTabHeader + 4;
    frame.cx = tabCx + 2 * kMargin;
    frame.cy = tabCy + 3 * kMargin + 14;
    frame.caption = m_strCaption;
    std::vector<int> buttons;
    for (VmxDialogControl& c : frame.controls) {
        if (c.id == AFX_IDC_TAB_CONTROL) {
            c.x = kMargin;
            c.y = kMargin;
            c.cx = tabCx;
            c.cy = tabCy;
        }
    }
    // Buttons sit right-aligned under the tabs, in template order, without those the sheet lacks.
    std::vector<VmxDialogControl> kept;
    for (const VmxDialogControl& c : frame.controls) {
        if ((c.id == ID_APPLY_NOW && (m_psh.dwFlags & PSH_NOAPPLYNOW)) ||
            (c.id == IDHELP && !(m_psh.dwFlags & PSH_HASHELP)))
            continue;
        kept.push_back(c);
    }
    int x = frame.cx - kMargin;
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        if (it->id == AFX_IDC_TAB_CONTROL)
            continue;
        x -= it->cx;
        it->x = x;
        it->y = kMargin + tabCy + kMargin;
        x -= kButtonGap;
    }
    frame.controls = kept;
    RECT r = VmxDialogUnitsToPixels(0, 0, frame.cx, frame.cy);
    if (!CreateEx(WS_EX_CONTROLPARENT, u"#32770", m_strCaption, frame.style & ~DWORD(WS_VISIBLE), r, m_pParentWnd, 0))
        return false;
    if (!VmxCreateDialogControls(m_hWnd, frame, error))
        return false;
    HWND tab = GetTabControl();
    for (CPropertyPage* page : m_pages) {
        CString caption = page->VmxCaption();
        TCITEMW item{TCIF_TEXT, 0, 0, caption.GetBuffer(), caption.GetLength() + 1, -1, 0};
        SendMessageW(tab, TCM_INSERTITEMW, WPARAM(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0)),
                     reinterpret_cast<LPARAM>(&item));
        caption.ReleaseBuffer();
    }
    RECT page = VmxDialogUnitsToPixels(kMargin + 4, kMargin + kTabHeader, cx, cy);
    m_pageRect = page;
    return true;
}

bool CPropertySheet::Activate(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page)
        return false;
    if (!page->m_hWnd) {
        if (!page->VmxCreateFromTemplate(m_hWnd, true, {m_pageRect.left, m_pageRect.top}))
            return false;
        // Every page fills the page area, which the largest page sets.
        page->MoveWindow(m_pageRect, FALSE);
    }
    if (NotifyPage(page, PSN_SETACTIVE) == -1)
        return false;
    CPropertyPage* old = GetActivePage();
    m_active = index;
    SendMessageW(GetTabControl(), TCM_SETCURSEL, WPARAM(index), 0);
    page->ShowWindow(SW_SHOW);
    if (old && old != page)
        old->ShowWindow(SW_HIDE);
    if (HWND help = ::GetDlgItem(m_hWnd, IDHELP))
        ::EnableWindow(help, (page->m_psp.dwFlags & PSP_HASHELP) != 0);
    return true;
}

bool CPropertySheet::LeaveActive()
{
    CPropertyPage* page = GetActivePage();
    return !page || NotifyPage(page, PSN_KILLACTIVE) == 0;
}

BOOL CPropertySheet::SetActivePage(int index)
{
    if (!m_hWnd)
        return FALSE;
    if (index == m_active)
        return TRUE;
    if (!LeaveActive())
        return FALSE;
    return Activate(index);
}

bool CPropertySheet::Apply()
{
    if (!LeaveActive())
        return false;
    for (int i = 0; i < int(m_pages.size()); ++i) {
        CPropertyPage* page = m_pages[size_t(i)];
        if (!page->m_hWnd)
            continue; // a page never shown holds the values it was given
        LRESULT r = NotifyPage(page, PSN_APPLY);
        if (r == PSNRET_INVALID || r == PSNRET_INVALID_NOCHANGEPAGE) {
            if (r == PSNRET_INVALID && i != m_active)
                Activate(i);
            return false;
        }
    }
    return true;
}

void CPropertySheet::PressOK()
{
    if (Apply()) {
        m_result = IDOK;
        m_ended = true;
    }
}

void CPropertySheet::PressCancel()
{
    CPropertyPage* page = GetActivePage();
    if (page && NotifyPage(page, PSN_QUERYCANCEL))
        return;
    for (CPropertyPage* p : m_pages)
        if (p->m_hWnd)
            NotifyPage(p, PSN_RESET);
    m_result = IDCANCEL;
    m_ended = true;
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDOK: PressOK(); return TRUE;
        case IDCANCEL: PressCancel(); return TRUE;
        case ID_APPLY_NOW: Apply(); return TRUE;
        case IDHELP:
            if (CPropertyPage* page = GetActivePage())
                NotifyPage(page, PSN_HELP);
            return TRUE;
        default: break;
        }
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->hwndFrom == GetTabControl()) {
        if (header->code == TCN_SELCHANGING) {
            *result = LeaveActive() ? FALSE : TRUE;
            return TRUE;
        }
        if (header->code == TCN_SELCHANGE) {
            int index = int(SendMessageW(GetTabControl(), TCM_GETCURSEL, 0, 0));
            if (!Activate(index))
                SendMessageW(GetTabControl(), TCM_SETCURSEL, WPARAM(m_active), 0);
            *result = 0;
            return TRUE;
        }
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

INT_PTR CPropertySheet::DoModal()
{
    m_ended = false;
    m_result = -1;
    m_active = -1;
    VmxSetLastModalResult(-1);
    if (!CreateFrame()) {
        if (m_hWnd)
            DestroyWindow();
        return -1;
    }
    int start = int(m_psh.nStartPage) < int(m_pages.size()) ? int(m_psh.nStartPage) : 0;
    if (!Activate(start)) {
        DestroyWindow();
        return -1;
    }
    ShowWindow(SW_SHOW);
    if (CPropertyPage* page = GetActivePage())
        if (HWND first = VmxFirstTabStop(page->m_hWnd))
            ::SetFocus(first);
    VmxRunModalLoop(m_hWnd, m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, [this] { return m_ended; });
    DestroyWindow();
    m_active = -1;
    VmxSetLastModalResult(m_result);
    return m_result;
}
