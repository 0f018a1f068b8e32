#include "grid/PropertyGridCtrl.h"

#include "ui/Controls.h"
#include "ui/Painter.h"
#include "ui/SystemMetrics.h"

#include <algorithm>

namespace {

LRESULT ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT BarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

#define VMX_PGRID_BAR_CLASS u"VmxPropertyGridBar"

// The dialog keys and the navigation keys the kit's grid takes from an in-place editor.
bool IsGridNavigationKey(WPARAM key)
{
    return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_DELETE;
}

} // namespace

IMPLEMENT_DYNAMIC(CExtPropertyGridCtrl, CWnd)
IMPLEMENT_DYNAMIC(CExtPropertyGridComboBoxBar, CWnd)
IMPLEMENT_DYNAMIC(CExtPropertyGridToolBar, CWnd)

BEGIN_MESSAGE_MAP(CExtPropertyGridCtrl, CWnd)
ON_MESSAGE(WM_PAINT, OnPaintDescription)
END_MESSAGE_MAP()

CExtPropertyGridCtrl::CExtPropertyGridCtrl()
{
    VmxRegisterClass(VMX_PGRID_CTRL_CLASS, ControlProc);
    VmxRegisterClass(VMX_PGRID_BAR_CLASS, BarProc);
    m_comboBar = std::make_unique<CExtPropertyGridComboBoxBar>(*this);
    m_toolBar = std::make_unique<CExtPropertyGridToolBar>(*this);
    m_windows.push_back(std::make_unique<CExtPropertyGridWnd>(*this, true));
    m_windows.push_back(std::make_unique<CExtPropertyGridWnd>(*this, false));
}

CExtPropertyGridCtrl::~CExtPropertyGridCtrl()
{
    // The children go before the control's own window.
    m_windows.clear();
    m_toolBar.reset();
    m_comboBar.reset();
    if (m_hWnd)
        DestroyWindow();
}

void CExtPropertyGridCtrl::PreSubclassWindow()
{
    CreateChildren();
}

void CExtPropertyGridCtrl::CreateChildren()
{
    if (!m_hWnd || m_comboBar->m_hWnd)
        return;
    RECT none{};
    m_comboBar->CreateEx(0, VMX_PGRID_BAR_CLASS, u"", WS_CHILD | WS_VISIBLE, none, this, 1);
    m_toolBar->CreateEx(0, VMX_PGRID_BAR_CLASS, u"", WS_CHILD | WS_VISIBLE, none, this, 2);
    for (size_t i = 0; i < m_windows.size(); ++i)
        m_windows[i]->CreateEx(0, VMX_PGRID_WND_CLASS, u"", WS_CHILD | WS_VSCROLL | (i == 0 ? WS_VISIBLE : 0), none,
                               this, UINT(100 + i));
    RecalcLayout();
    for (auto& wnd : m_windows)
        wnd->RowsRebuild();
}

CExtPropertyStore* CExtPropertyGridCtrl::SetPropertyStore(CExtPropertyStore* store)
{
    CExtPropertyStore* previous = m_pStore;
    m_pStore = store;
    for (auto& wnd : m_windows)
        wnd->RowsRebuild();
    return previous;
}

void CExtPropertyGridCtrl::OnValueChanged(CExtPropertyGridWnd&, CExtPropertyValue&) {}

void CExtPropertyGridCtrl::OnValueReset(CExtPropertyGridWnd&, CExtPropertyValue& value)
{
    value.CurrentFromReset();
    // A compound value shows its parts: its parents' rows are refreshed too.
    for (CExtPropertyItem* item = &value; item && item->IsKindOf(RUNTIME_CLASS(CExtPropertyValue));
         item = item->ItemParentGet())
        for (auto& wnd : m_windows)
            wnd->RowRefresh(*static_cast<CExtPropertyValue*>(item));
}

void CExtPropertyGridCtrl::ApplyFromWindow(CExtPropertyGridWnd& wnd, CExtPropertyValue& value, const CExtGridCell& cell)
{
    if (!value.CurrentCellGet())
        return;
    value.CurrentCellGet()->Assign(cell);
    for (auto& other : m_windows)
        if (other.get() != &wnd)
            other->RowRefresh(value);
    RECT rect{};
    if (int row = wnd.RowOf(&value); wnd.RowRect(row, &rect))
        wnd.InvalidateRect(rect, true);
    OnValueChanged(wnd, value);
}

void CExtPropertyGridCtrl::ResetValue(CExtPropertyGridWnd& wnd, CExtPropertyValue& value)
{
    if (value.ResetCellGet())
        OnValueReset(wnd, value);
}

BOOL CExtPropertyGridCtrl::PreTranslateMessage(MSG* msg)
{
    for (auto& wnd : m_windows) {
        HWND editor = wnd->EditorWindow();
        if (!editor || msg->hwnd != editor)
            continue;
        if (msg->message == WM_KEYDOWN) {
            if (msg->wParam == VK_RETURN) {
                wnd->EditorCommit();
                return TRUE;
            }
            if (msg->wParam == VK_ESCAPE) {
                wnd->EditorCancel();
                return TRUE;
            }
            if (IsGridNavigationKey(msg->wParam)) {
                wnd->SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
                return TRUE;
            }
        }
        if (msg->message == WM_CHAR && (msg->wParam == u'\r' || msg->wParam == 0x1B))
            return TRUE;
        if (msg->message == WM_KEYUP &&
            (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE || IsGridNavigationKey(msg->wParam)))
            return TRUE;
    }
    return FALSE;
}

std::vector<CExtPropertyGridWnd*> CExtPropertyGridCtrl::GetGridWindows() const
{
    std::vector<CExtPropertyGridWnd*> list;
    for (const auto& wnd : m_windows)
        list.push_back(wnd.get());
    return list;
}

CExtPropertyGridWnd* CExtPropertyGridCtrl::GetActiveGridWindow() const
{
    return m_windows[size_t(m_nActive)].get();
}

void CExtPropertyGridCtrl::SetActiveGridWindow(int index)
{
    if (index < 0 || index >= int(m_windows.size()) || index == m_nActive)
        return;
    m_windows[size_t(m_nActive)]->EditorCommit();
    m_windows[size_t(m_nActive)]->DropListClose();
    if (m_windows[size_t(m_nActive)]->m_hWnd)
        m_windows[size_t(m_nActive)]->ShowWindow(SW_HIDE);
    m_nActive = index;
    if (m_windows[size_t(index)]->m_hWnd)
        m_windows[size_t(index)]->ShowWindow(SW_SHOW);
}

CWnd* CExtPropertyGridCtrl::GetChildByRTC(const CRuntimeClass* cls) const
{
    if (m_comboBar->IsKindOf(cls))
        return m_comboBar.get();
    if (m_toolBar->IsKindOf(cls))
        return m_toolBar.get();
    for (const auto& wnd : m_windows)
        if (wnd->IsKindOf(cls))
            return wnd.get();
    return nullptr;
}

void CExtPropertyGridCtrl::EnableToolTips(BOOL enable)
{
    m_bToolTips = enable != FALSE;
    if (!m_bToolTips)
        for (auto& wnd : m_windows)
            wnd->ToolTipHide();
}

void CExtPropertyGridCtrl::RecalcLayout()
{
    if (!m_hWnd)
        return;
    RECT client{};
    GetClientRect(&client);
    int top = 0;
    for (CWnd* bar : {static_cast<CWnd*>(m_comboBar.get()), static_cast<CWnd*>(m_toolBar.get())}) {
        if (!bar->m_hWnd)
            continue;
        if (GetWindowLongPtrW(bar->m_hWnd, GWL_STYLE) & WS_VISIBLE) {
            bar->MoveWindow(0, top, client.right, VMX_PGRID_BAR_HEIGHT);
            top += VMX_PGRID_BAR_HEIGHT;
        } else {
            bar->MoveWindow(0, top, client.right, 0);
        }
    }
    int bottom = std::max<int>(top, client.bottom - VMX_PGRID_DESCRIPTION_HEIGHT);
    for (auto& wnd : m_windows)
        if (wnd->m_hWnd)
            wnd->MoveWindow(0, top, client.right, bottom - top);
}

bool CExtPropertyGridCtrl::DescriptionRect(RECT* rect) const
{
    if (!m_hWnd || !rect)
        return false;
    RECT client{};
    GetClientRect(&client);
    *rect = {0, std::max<LONG>(0, client.bottom - VMX_PGRID_DESCRIPTION_HEIGHT), client.right, client.bottom};
    return rect->bottom > rect->top;
}

CExtPropertyValue* CExtPropertyGridCtrl::DescribedValue() const
{
    CExtPropertyGridWnd* wnd = GetActiveGridWindow();
    return wnd ? dynamic_cast<CExtPropertyValue*>(wnd->RowItem(wnd->FocusedRow())) : nullptr;
}

LRESULT CExtPropertyGridCtrl::OnPaintDescription(WPARAM, LPARAM)
{
    VmxPainter p(m_hWnd);
    RECT area{};
    if (!p || !DescriptionRect(&area))
        return 0;
    p.Fill(area, GetSysColor(COLOR_BTNFACE));
    p.Frame(area, RGB(220, 220, 220));
    if (CExtPropertyValue* value = DescribedValue()) {
        int line = (area.bottom - area.top - 4) / 2;
        UINT flags = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
        p.Text(value->NameGet(), {area.left + 4, area.top + 2, area.right - 4, area.top + 2 + line}, flags);
        p.Text(value->DescriptionGet(), {area.left + 4, area.top + 2 + line, area.right - 4, area.bottom - 2}, flags);
    }
    return 0;
}

BEGIN_MESSAGE_MAP(CExtPropertyGridComboBoxBar, CWnd)
ON_MESSAGE(CB_SETCURSEL, OnSetCurSel)
END_MESSAGE_MAP()

CExtPropertyGridComboBoxBar::CExtPropertyGridComboBoxBar(CExtPropertyGridCtrl& ctrl) : m_ctrl(ctrl) {}

CExtPropertyGridComboBoxBar::~CExtPropertyGridComboBoxBar()
{
    if (m_hWnd)
        DestroyWindow();
}

int CExtPropertyGridComboBoxBar::PropertyStoreInsert(CExtPropertyStore* store, int position)
{
    if (position < 0 || position > PropertyStoreCount())
        position = PropertyStoreCount();
    m_stores.insert(m_stores.begin() + position, store);
    if (m_nSel >= position)
        ++m_nSel;
    return position;
}

CExtPropertyStore* CExtPropertyGridComboBoxBar::PropertyStoreGet(int index) const
{
    return index >= 0 && index < PropertyStoreCount() ? m_stores[size_t(index)] : nullptr;
}

LRESULT CExtPropertyGridComboBoxBar::OnSetCurSel(WPARAM wParam, LPARAM)
{
    int index = int(wParam);
    if (index < 0 || index >= PropertyStoreCount()) {
        m_nSel = -1;
        return CB_ERR;
    }
    m_nSel = index;
    m_ctrl.SetPropertyStore(m_stores[size_t(index)]);
    return index;
}

BEGIN_MESSAGE_MAP(CExtPropertyGridToolBar, CWnd)
ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDown)
END_MESSAGE_MAP()

CExtPropertyGridToolBar::CExtPropertyGridToolBar(CExtPropertyGridCtrl& ctrl) : m_ctrl(ctrl) {}

CExtPropertyGridToolBar::~CExtPropertyGridToolBar()
{
    if (m_hWnd)
        DestroyWindow();
}

LRESULT CExtPropertyGridToolBar::OnLButtonDown(WPARAM, LPARAM lParam)
{
    int x = short(LOWORD(lParam));
    if (x >= 0)
        m_ctrl.SetActiveGridWindow(x / kButtonWidth);
    return 0;
}
