// The colour popup: metrics, layout, painting, hot-tracking, keys and the ways it ends.
#include "ColorPopup.h"

#include "ColorPicker.h"
#include "DpiScale.h"
#include "ui/AccessibleItems.h"
#include "ui/ColorDialog.h"
#include "ui/Mouse.h"
#include "ui/SystemMetrics.h"
#include "ui/WindowPaint.h"

#include <atomic>
#include <vector>

namespace {

constexpr COLORREF kHotFill = RGB(252, 241, 194);
constexpr COLORREF kHotFrame = RGB(242, 149, 54);
constexpr int kColumns = 14;
constexpr const char16_t* kPopupClass = u"VmxColorPopup";

std::atomic<int> g_live{0};

bool InRect(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

BEGIN_MESSAGE_MAP(CColorPopup, CWnd)
ON_MESSAGE(WM_NCDESTROY, OnNcDestroy)
ON_MESSAGE(WM_LBUTTONUP, OnLButtonUp)
ON_WM_PAINT()
ON_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
ON_MESSAGE(WM_KEYDOWN, OnKeyDown)
ON_MESSAGE(WM_QUERYNEWPALETTE, OnQueryNewPalette)
ON_MESSAGE(WM_PALETTECHANGED, OnPaletteChanged)
ON_MESSAGE(WM_KILLFOCUS, OnKillFocus)
ON_MESSAGE(WM_ACTIVATEAPP, OnActivateApp)
END_MESSAGE_MAP()

CColorPopup::CColorPopup(POINT p, COLORREF crColor, CColorPicker* pParent, const char16_t* customText,
                         ColorCellRule rule)
    : m_rule(rule)
{
    ++g_live;
    Initialise();
    m_pParent = pParent;
    m_crInitialColor = m_crColor = crColor;
    m_strCustomText = customText ? customText : u"";
    Create(p, crColor, pParent, customText);
}

CColorPopup::~CColorPopup()
{
    --g_live;
}

int CColorPopup::LiveCount()
{
    return g_live;
}

int CColorPopup::Scale(int n) const
{
    return ScaleForDpi(n, m_nLogPixelsX);
}

void CColorPopup::Initialise()
{
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    m_nLogPixelsX = dpi;
    m_nNumColors = 140;
    m_nNumColumns = m_nNumRows = 0;
    m_nCurrentSel = m_nChosenSel = -1;
    m_pParent = nullptr;
    m_crColor = m_crInitialColor = 0;
    m_bChildWindowVisible = FALSE;
    if (m_rule == ColorCellRule::Truncated) {
        m_nBoxSize = int(float(dpi) / 96.0f * 18.0f);
        m_nMargin = GetSystemMetrics(SM_CXEDGE);
        if (m_nBoxSize < 2 * m_nMargin + 7)
            m_nBoxSize = 2 * m_nMargin + 7;
    } else {
        m_nBoxSize = Scale(18);
        m_nMargin = Scale(GetSystemMetrics(SM_CXEDGE));
        if (m_nBoxSize - 2 * m_nMargin - Scale(2) < Scale(5))
            m_nBoxSize = Scale(5) + Scale(2) + 2 * m_nMargin;
    }
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof(ncm);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0);
    m_font.CreateFontIndirect(&ncm.lfMessageFont);

    std::vector<BYTE> bytes(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * size_t(m_nNumColors));
    auto* palette = reinterpret_cast<LOGPALETTE*>(bytes.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = WORD(m_nNumColors);
    for (int i = 0; i < m_nNumColors; ++i) {
        COLORREF c = s_colorTable[i].crColour;
        palette->palPalEntry[i] = {GetRValue(c), GetGValue(c), GetBValue(c), 0};
    }
    m_palette.CreatePalette(palette);
}

BOOL CColorPopup::Create(POINT p, COLORREF crColor, CColorPicker* pParent, const char16_t*)
{
    static const bool registered = [] {
        VmxRegisterClass(kPopupClass, &DefWindowProcW);
        VmxSetClassBackground(kPopupClass, COLOR_WINDOW);
        return true;
    }();
    (void)registered;
    RECT rect{p.x, p.y, p.x + 100, p.y + 100};
    if (!CreateEx(0, kPopupClass, u"", WS_POPUP | WS_VISIBLE, rect, pParent, 0))
        return FALSE;
    SetWindowSize();
    CreateToolTips();
    std::vector<VmxAccessibleItem> items;
    for (int i = -2; i < m_nNumColors; ++i) {
        RECT r{};
        if (i != -1 && GetCellRect(i, &r))
            items.push_back({i == -2 ? m_strCustomText : CString(s_colorTable[i].szName), r});
    }
    VmxSetAccessibleItems(m_hWnd, std::move(items));
    FindCellFromColour(crColor);
    SetCapture(m_hWnd);
    return TRUE;
}

int CColorPopup::GetRow(int index) const
{
    if (index == -2)
        return -2;
    if (index < 0 || index >= m_nNumColors)
        return -1;
    return index / kColumns;
}

int CColorPopup::GetColumn(int index) const
{
    if (index == -2)
        return -2;
    if (index < 0 || index >= m_nNumColors)
        return -1;
    return index % kColumns;
}

int CColorPopup::GetIndex(int row, int column) const
{
    if (row == -2 || column == -2)
        return -2;
    if (row < 0 || column < 0 || row >= m_nNumRows)
        return -1;
    int index = column + kColumns * row;
    return column < kColumns && index < m_nNumColors ? index : -1;
}

BOOL CColorPopup::GetCellRect(int index, RECT* rect) const
{
    if (!rect)
        return FALSE;
    if (index == -2) {
        *rect = m_rectCustomText;
        return TRUE;
    }
    if (index < 0 || index >= m_nNumColors)
        return FALSE;
    rect->left = GetColumn(index) * m_nBoxSize + m_nMargin;
    rect->top = GetRow(index) * m_nBoxSize + m_nMargin;
    rect->right = rect->left + m_nBoxSize;
    rect->bottom = rect->top + m_nBoxSize;
    return TRUE;
}

void CColorPopup::FindCellFromColour(COLORREF crColor)
{
    for (int i = 0; i < m_nNumColors; ++i)
        if (s_colorTable[i].crColour == crColor) {
            m_nChosenSel = i;
            return;
        }
    m_nChosenSel = -2;
}

void CColorPopup::SetWindowSize()
{
    int m = m_nMargin, s = m_nBoxSize;
    SIZE text{};
    {
        CClientDC dc(m_hWnd);
        CFont* old = dc.SelectObject(&m_font);
        text = dc.GetTextExtent(m_strCustomText);
        dc.SelectObject(old);
    }
    int tw = text.cx + 2 * m;
    int th = text.cy + 4 * m + (m_rule == ColorCellRule::Truncated ? 2 : Scale(2));

    m_nNumColumns = kColumns;
    m_nNumRows = m_nNumColors / m_nNumColumns + (m_nNumColors % m_nNumColumns ? 1 : 0);

    RECT current{};
    GetWindowRect(&current);
    int width = m_nNumColumns * s + 2 * m, height = m_nNumRows * s + 2 * m;
    if (tw > width)
        width = tw;
    m_rectCustomText = {m, height, width - m, height + m + th};
    height += 3 * m + th;
    m_rectWindow = {current.left, current.top, current.left + width, current.top + height};

    int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    if (m_rectWindow.right > screenW) {
        int dx = m_rectWindow.right - screenW;
        m_rectWindow.left -= dx;
        m_rectWindow.right -= dx;
    }
    if (m_rectWindow.left < 0) {
        int dx = -m_rectWindow.left;
        m_rectWindow.left += dx;
        m_rectWindow.right += dx;
    }
    if (m_rectWindow.bottom > screenH) {
        RECT button{};
        if (m_pParent)
            m_pParent->GetWindowRect(&button);
        int dy = (m_rectWindow.bottom - m_rectWindow.top) + (button.bottom - button.top);
        m_rectWindow.top -= dy;
        m_rectWindow.bottom -= dy;
    }
    MoveWindow(m_rectWindow, TRUE);
}

void CColorPopup::CreateToolTips()
{
    if (!m_tooltip.Create(this))
        return;
    for (int i = 0; i < m_nNumColors; ++i) {
        RECT r{};
        if (GetCellRect(i, &r))
            m_tooltip.AddTool(this, s_colorTable[i].szName, &r, 1);
    }
}

void CColorPopup::OnPaint()
{
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, client.right, client.bottom);
    CBitmap* oldBitmap = mem.SelectObject(&bitmap);
    mem.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    for (int i = 0; i < m_nNumColors; ++i)
        DrawCell(&mem, i);
    DrawCell(&mem, -2);
    mem.FrameRect(&client, CBrush::FromHandle(GetSysColorBrush(COLOR_BTNSHADOW)));
    dc.BitBlt(0, 0, client.right, client.bottom, &mem, 0, 0, SRCCOPY);
    mem.SelectObject(oldBitmap);
}

void CColorPopup::DrawCell(CDC* pDC, int nIndex)
{
    bool marked = nIndex == m_nCurrentSel || nIndex == m_nChosenSel;
    if (nIndex == -2) {
        RECT fill = m_rectCustomText;
        fill.top += 2 * m_nMargin;
        pDC->FillSolidRect(&fill, GetSysColor(COLOR_WINDOW));
        int width = m_rectCustomText.right - m_rectCustomText.left;
        int x = m_rectCustomText.left + 2 * m_nMargin, y = m_rectCustomText.top;
        pDC->FillSolidRect(x, y, width - 4 * m_nMargin, 1, GetSysColor(COLOR_BTNSHADOW));
        pDC->FillSolidRect(x, y + 1, width - 4 * m_nMargin, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        RECT box{fill.left + 1, fill.top + 1, fill.right - 1, fill.bottom - 1};
        pDC->FillSolidRect(&box, marked ? kHotFill : GetSysColor(COLOR_WINDOW));
        if (marked) {
            CBrush frame(kHotFrame);
            pDC->FrameRect(&box, &frame);
        }
        CFont* oldFont = pDC->SelectObject(&m_font);
        int oldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(m_strCustomText, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        pDC->SetBkMode(oldMode);
        pDC->SelectObject(oldFont);
        return;
    }
    RECT cell{};
    if (!GetCellRect(nIndex, &cell))
        return;
    HPALETTE oldPalette = nullptr;
    if (pDC->GetDeviceCaps(RASTERCAPS) & RC_PALETTE) {
        oldPalette = SelectPalette(pDC->m_hDC, m_palette, FALSE);
        RealizePalette(pDC->m_hDC);
    }
    pDC->FillSolidRect(&cell, marked ? kHotFill : GetSysColor(COLOR_WINDOW));
    if (marked) {
        CBrush frame(kHotFrame);
        pDC->FrameRect(&cell, &frame);
    }
    int d = m_nMargin + 1;
    RECT swatch{cell.left + d, cell.top + d, cell.right - d, cell.bottom - d};
    CBrush brush(0x02000000 | s_colorTable[nIndex].crColour);
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->Rectangle(&swatch);
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
    if (oldPalette)
        SelectPalette(pDC->m_hDC, oldPalette, FALSE);
}

void CColorPopup::ChangeSelection(int nIndex)
{
    {
        CClientDC dc(m_hWnd);
        int old = m_nCurrentSel;
        if ((old >= 0 && old < m_nNumColors) || old == -2) {
            m_nCurrentSel = -1; // drawn unmarked, unless it is the chosen cell
            DrawCell(&dc, old);
        }
        m_nCurrentSel = nIndex;
        DrawCell(&dc, m_nCurrentSel);
    }
    if (!m_pParent)
        return;
    if (nIndex == -2) {
        m_pParent->SendMessage(WM_COLORPICK_SELCHANGE, WPARAM(m_crInitialColor), 0);
    } else if (nIndex >= 0 && nIndex < m_nNumColors) {
        m_crColor = s_colorTable[nIndex].crColour;
        m_pParent->SendMessage(WM_COLORPICK_SELCHANGE, WPARAM(m_crColor), 0);
    }
}

LRESULT CColorPopup::OnMouseMove(WPARAM, LPARAM lParam)
{
    POINT q{GET_X_LPARAM(lParam) - m_nMargin, GET_Y_LPARAM(lParam) - m_nMargin};
    int target;
    if (InRect(m_rectCustomText, q)) {
        target = -2;
    } else {
        target = GetIndex(q.y / m_nBoxSize, q.x / m_nBoxSize);
        if (target < 0) {
            Default();
            return 0;
        }
    }
    if (target != m_nCurrentSel)
        ChangeSelection(target);
    Default();
    return 0;
}

LRESULT CColorPopup::OnLButtonUp(WPARAM, LPARAM)
{
    Default();
    DWORD pos = GetMessagePos();
    POINT p{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
    EndSelection(InRect(m_rectWindow, p) ? WM_COLORPICK_SELENDOK : WM_COLORPICK_SELENDCANCEL);
    return 0;
}

LRESULT CColorPopup::OnKeyDown(WPARAM wParam, LPARAM)
{
    int row = GetRow(m_nCurrentSel), column = GetColumn(m_nCurrentSel);
    int last = m_nNumColors - 1;
    int target;
    switch (wParam) {
    case VK_RETURN:
    case ' ': EndSelection(WM_COLORPICK_SELENDOK); return 0;
    case VK_ESCAPE: CancelOutside(); return 0;
    case VK_DOWN:
        if (row == -2) {
            target = 0;
        } else {
            target = row < 0 ? -1 : GetIndex(row + 1, column);
            if (target < 0)
                target = -2;
        }
        break;
    case VK_UP:
        if (row == -2)
            target = last;
        else if (row > 0)
            target = GetIndex(row - 1, column);
        else
            target = -2;
        break;
    case VK_RIGHT:
        if (row == -2) {
            target = 0;
        } else if (row < 0) {
            target = -2;
        } else {
            target = column < m_nNumColumns - 1 ? GetIndex(row, column + 1) : GetIndex(row + 1, 0);
            if (target < 0)
                target = -2;
        }
        break;
    case VK_LEFT:
        if (row == -2)
            target = last;
        else if (row < 0 || m_nCurrentSel == 0)
            target = -2;
        else
            target = column > 0 ? GetIndex(row, column - 1) : GetIndex(row - 1, m_nNumColumns - 1);
        break;
    default: Default(); return 0;
    }
    ChangeSelection(target);
    Default();
    return 0;
}

void CColorPopup::EndSelection(UINT nMessage)
{
    ReleaseCapture();
    if (nMessage == WM_COLORPICK_SELENDOK && m_nCurrentSel == -2) {
        m_bChildWindowVisible = TRUE;
        CColorDialog dialog(m_crInitialColor, CC_FULLOPEN | CC_ANYCOLOR, this);
        if (dialog.DoModal() == IDOK)
            m_crColor = dialog.GetColor();
        else
            nMessage = WM_COLORPICK_SELENDCANCEL;
        m_bChildWindowVisible = FALSE;
    }
    if (nMessage == WM_COLORPICK_SELENDCANCEL)
        m_crColor = m_crInitialColor;
    if (m_pParent)
        m_pParent->SendMessage(nMessage, WPARAM(m_crColor), 0);
    DestroyWindow(); // deletes this object
}

void CColorPopup::CancelOutside()
{
    ReleaseCapture();
    m_crColor = m_crInitialColor;
    if (m_pParent)
        m_pParent->SendMessage(WM_COLORPICK_SELENDCANCEL, WPARAM(m_crColor), 0);
    if (!m_bChildWindowVisible)
        DestroyWindow(); // deletes this object
}

BOOL CColorPopup::PreTranslateMessage(MSG* msg)
{
    if (m_tooltip.m_hWnd)
        m_tooltip.RelayEvent(msg);
    if (GetCapture() != m_hWnd)
        SetCapture(m_hWnd);
    return CWnd::PreTranslateMessage(msg);
}

LRESULT CColorPopup::OnKillFocus(WPARAM, LPARAM)
{
    Default();
    ReleaseCapture();
    return 0;
}

LRESULT CColorPopup::OnActivateApp(WPARAM wParam, LPARAM)
{
    Default();
    if (!wParam)
        CancelOutside();
    return 0;
}

LRESULT CColorPopup::OnQueryNewPalette(WPARAM, LPARAM)
{
    InvalidateRect(m_hWnd, nullptr, TRUE);
    return Default();
}

LRESULT CColorPopup::OnPaletteChanged(WPARAM wParam, LPARAM)
{
    Default();
    if (reinterpret_cast<HWND>(wParam) != m_hWnd)
        InvalidateRect(m_hWnd, nullptr, TRUE);
    return 0;
}

LRESULT CColorPopup::OnNcDestroy(WPARAM, LPARAM)
{
    Default();
    Detach();
    delete this;
    return 0;
}
