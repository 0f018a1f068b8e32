// The colour button: sizing, drawing, opening the popup and relaying its messages.
#include "ColorPicker.h"

#include "gdi/FocusRect.h"
#include "ui/FrameControl.h"
#include "ui/SystemMetrics.h"
#include "ui/WindowPaint.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CColorPicker, CButton)

BEGIN_MESSAGE_MAP(CColorPicker, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
ON_MESSAGE(WM_CREATE, OnCreate)
ON_MESSAGE(WM_COLORPICK_SELENDOK, OnSelEndOK)
ON_MESSAGE(WM_COLORPICK_SELENDCANCEL, OnSelEndCancel)
ON_MESSAGE(WM_COLORPICK_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

namespace {

constexpr int kComboDropButton = 1; // CP_DROPDOWNBUTTON
constexpr int kStateNormal = 1;     // CBXS_NORMAL
constexpr int kStatePressed = 3;    // CBXS_PRESSED

} // namespace

CColorPicker::CColorPicker(const ColorPickerStyle& style)
    : m_theme(ColorPickerTheme::Make(style.theme)), m_crColor(GetSysColor(COLOR_BTNFACE)),
      m_strCustomText(u"More Colors..."), m_cells(style.cells)
{
    SetColor(GetSysColor(COLOR_BTNFACE));
}

CColorPicker::~CColorPicker() = default;

void CColorPicker::SetColor(COLORREF crColor)
{
    m_crColor = crColor;
    if (m_hWnd)
        RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CColorPicker::PreSubclassWindow()
{
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, GetWindowLongPtrW(m_hWnd, GWL_STYLE) | BS_OWNERDRAW);
    CButton::PreSubclassWindow();
    SetWindowSize();
}

LRESULT CColorPicker::OnCreate(WPARAM, LPARAM)
{
    if (Default() == -1)
        return -1;
    SetWindowSize();
    return 0;
}

void CColorPicker::SetWindowSize()
{
    int ex = GetSystemMetrics(SM_CXEDGE), ey = GetSystemMetrics(SM_CYEDGE);
    int arrowWidth = std::max(5 * ex, GetSystemMetrics(SM_CXHTHUMB));
    int arrowHeight = std::max(5 * ey, GetSystemMetrics(SM_CYVTHUMB));
    int a = std::max(arrowWidth, arrowHeight);

    RECT r{};
    VmxGetChildRect(m_hWnd, &r);
    int width = std::max(int(r.right - r.left), 2 * (ex + a));
    MoveWindow(r.left, r.top, width, a + 2 * ey, TRUE);

    RECT client{};
    GetClientRect(&client);
    m_rectArrow = {client.right - a - ex, client.top + ey, client.right - ex, client.bottom - ey};
}

void CColorPicker::DrawItem(LPDRAWITEMSTRUCT item)
{
    CDC* dc = CDC::FromHandle(item->hDC);
    UINT state = item->itemState;
    bool selected = (state & ODS_SELECTED) || m_bPopupActive;
    bool disabled = (state & ODS_DISABLED) != 0;
    RECT rect = item->rcItem;

    if (m_theme->IsAppThemed()) {
        if (m_theme->OpenThemeData(nullptr, u"COMBOBOX"))
            m_theme->DrawThemeBackground(item->hDC, kComboDropButton, selected ? kStatePressed : kStateNormal,
                                         &m_rectArrow, &m_rectArrow);
    } else {
        RECT arrow = m_rectArrow;
        UINT flags = DFCS_SCROLLDOWN | (selected ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0);
        DrawFrameControl(item->hDC, &arrow, DFC_SCROLL, flags);
    }

    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    dc->Draw3dRect(&rect, shadow, shadow);

    int arrowWidth = m_rectArrow.right - m_rectArrow.left;
    RECT swatch{rect.left + 3, rect.top + 3, rect.right - 3 - arrowWidth, rect.bottom - 3 + 1};
    COLORREF fill = (disabled || m_crColor == CLR_NONE_PICKED) ? GetSysColor(COLOR_BTNFACE) : m_crColor;
    CBrush brush(fill);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
    dc->Rectangle(&swatch);
    dc->SelectObject(oldBrush);
    if (oldPen)
        SelectObject(dc->m_hDC, oldPen->m_hObject);

    // The focus rectangle lies inside the swatch, one pixel in from its edge.
    if (state & ODS_FOCUS) {
        RECT focus{swatch.left + 1, swatch.top + 1, swatch.right - 1, swatch.bottom - 1};
        ::DrawFocusRect(item->hDC, &focus);
    }
}

void CColorPicker::OnClicked()
{
    m_bPopupActive = TRUE;
    RECT r{};
    GetWindowRect(&r);
    new CColorPopup(POINT{r.left, r.bottom}, m_crColor, this, m_strCustomText.GetString(), m_cells);
    Relay(WM_COLORPICK_DROPDOWN, m_crColor);
}

void CColorPicker::Relay(UINT message, COLORREF crColor)
{
    if (HWND parent = ::GetParent(m_hWnd))
        SendMessageW(parent, message, WPARAM(crColor), LPARAM(GetDlgCtrlID()));
}

LRESULT CColorPicker::OnSelChange(WPARAM wParam, LPARAM)
{
    Relay(WM_COLORPICK_SELCHANGE, COLORREF(wParam));
    return 1;
}

LRESULT CColorPicker::OnSelEndOK(WPARAM wParam, LPARAM)
{
    COLORREF before = m_crColor;
    m_bPopupActive = FALSE;
    SetColor(COLORREF(wParam));
    Relay(WM_COLORPICK_CLOSEUP, COLORREF(wParam));
    Relay(WM_COLORPICK_SELENDOK, COLORREF(wParam));
    if (COLORREF(wParam) != before)
        Relay(WM_COLORPICK_SELCHANGE, COLORREF(wParam));
    return 1;
}

LRESULT CColorPicker::OnSelEndCancel(WPARAM wParam, LPARAM)
{
    m_bPopupActive = FALSE;
    SetColor(COLORREF(wParam));
    Relay(WM_COLORPICK_CLOSEUP, COLORREF(wParam));
    Relay(WM_COLORPICK_SELENDCANCEL, COLORREF(wParam));
    return 1;
}

void DDX_ColorPicker(CDataExchange* pDX, int nIDC, COLORREF& crColour)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    auto* picker = static_cast<CColorPicker*>(CWnd::FromHandle(control));
    if (!picker)
        return;
    if (pDX->m_bSaveAndValidate)
        crColour = picker->GetColor();
    else
        picker->SetColor(crColour);
}
