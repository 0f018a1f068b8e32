#include "grid/PropertyGridWnd.h"

#include "grid/GridCellBool.h"
#include "grid/GridCellNumber.h"
#include "grid/GridDropList.h"
#include "grid/GridScrollBar.h"
#include "grid/PropertyGridCtrl.h"
#include "core/MessageBox.h"
#include "ui/Controls.h"
#include "ui/Mouse.h"
#include "ui/SystemMetrics.h"
#include "ui/WindowPaint.h"

#include <algorithm>

#ifndef VK_SPACE
#define VK_SPACE 0x20
#endif
#ifndef VK_F2
#define VK_F2 0x71
#endif

namespace {

LRESULT GridWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterClasses()
{
    static const bool registered = [] {
        VmxRegisterClass(VMX_PGRID_WND_CLASS, GridWndProc);
        VmxRegisterGridDropList();
        VmxRegisterGridScrollBar();
        return true;
    }();
    (void)registered;
}

bool ByName(const CExtPropertyItem* a, const CExtPropertyItem* b)
{
    return a->NameGet().CompareNoCase(b->NameGet()) < 0;
}

} // namespace

IMPLEMENT_DYNAMIC(CExtPropertyGridWnd, CWnd)

BEGIN_MESSAGE_MAP(CExtPropertyGridWnd, CWnd)
ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDown)
ON_MESSAGE(WM_KEYDOWN, OnKeyDown)
ON_MESSAGE(WM_VSCROLL, OnVScroll)
ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheel)
ON_MESSAGE(WM_SIZE, OnSize)
ON_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
ON_MESSAGE(WM_PAINT, OnPaintRows)
ON_MESSAGE(VMX_WM_DROPLIST_CHOSEN, OnDropListChosen)
END_MESSAGE_MAP()

CExtPropertyGridWnd::CExtPropertyGridWnd(CExtPropertyGridCtrl& ctrl, bool categorized)
    : m_ctrl(ctrl), m_bCategorized(categorized)
{
    RegisterClasses();
}

CExtPropertyGridWnd::~CExtPropertyGridWnd()
{
    if (m_hWnd)
        DestroyWindow();
}

void CExtPropertyGridWnd::SortedCategoriesSet(bool sorted)
{
    if (m_bSortedCategories != sorted) {
        m_bSortedCategories = sorted;
        RowsRebuild();
    }
}

void CExtPropertyGridWnd::SortedValuesSet(bool sorted)
{
    if (m_bSortedValues != sorted) {
        m_bSortedValues = sorted;
        RowsRebuild();
    }
}

void CExtPropertyGridWnd::AddRows(CExtPropertyItem& parent, int depth, bool categories)
{
    std::vector<CExtPropertyItem*> children;
    for (int i = 0; i < parent.ItemCount(); ++i)
        children.push_back(parent.ItemGetAt(i));
    std::vector<CExtPropertyItem*> groups, values;
    for (CExtPropertyItem* child : children)
        (child->IsKindOf(RUNTIME_CLASS(CExtPropertyCategory)) ? groups : values).push_back(child);
    if (m_bSortedCategories)
        std::stable_sort(groups.begin(), groups.end(), ByName);
    if (m_bSortedValues)
        std::stable_sort(values.begin(), values.end(), ByName);
    auto addValue = [&](CExtPropertyItem* item, int at) {
        auto* value = static_cast<CExtPropertyValue*>(item);
        std::unique_ptr<CExtGridCell> cell(value->CurrentCellGet() ? value->CurrentCellGet()->Clone() : nullptr);
        m_rows.push_back({item, at, std::move(cell)});
        AddRows(*item, at + 1, false);
    };
    if (categories) {
        // Categories first in their order, each with its values; values outside any category
        // follow at the top level.
        for (CExtPropertyItem* group : groups) {
            m_rows.push_back({group, depth, nullptr});
            AddRows(*group, depth + 1, false);
        }
        for (CExtPropertyItem* value : values)
            addValue(value, depth);
        return;
    }
    if (!m_bCategorized && depth == 0) {
        // The flat window: every value of every category, sorted as one list.
        std::vector<CExtPropertyItem*> all = values;
        for (CExtPropertyItem* group : groups)
            for (int i = 0; i < group->ItemCount(); ++i)
                all.push_back(group->ItemGetAt(i));
        if (m_bSortedValues)
            std::stable_sort(all.begin(), all.end(), ByName);
        for (CExtPropertyItem* value : all)
            addValue(value, 0);
        return;
    }
    for (CExtPropertyItem* value : values)
        addValue(value, depth);
}

void CExtPropertyGridWnd::RowsRebuild()
{
    EditorCancel();
    DropListClose();
    ToolTipHide();
    CExtPropertyItem* focused = RowItem(m_nFocused);
    m_rows.clear();
    if (CExtPropertyStore* store = m_ctrl.GetPropertyStore())
        AddRows(*store, 0, m_bCategorized);
    m_nFocused = RowOf(focused);
    m_nTop = std::clamp(m_nTop, 0, MaxTopRow());
    ScrollBarUpdate();
    RECT client{};
    if (m_hWnd) {
        GetClientRect(&client);
        InvalidateRect(client, true);
    }
}

int CExtPropertyGridWnd::MaxTopRow() const
{
    return std::max(0, RowCount() - VisibleRowCount());
}

int CExtPropertyGridWnd::RowsRight() const
{
    RECT client{};
    if (m_hWnd)
        GetClientRect(&client);
    if (m_hScrollBar && (GetWindowLongPtrW(m_hScrollBar, GWL_STYLE) & WS_VISIBLE))
        return std::max<int>(0, client.right - GetSystemMetrics(SM_CXVSCROLL));
    return client.right;
}

void CExtPropertyGridWnd::ScrollBarUpdate()
{
    if (!m_hWnd)
        return;
    RECT client{};
    GetClientRect(&client);
    int visible = VisibleRowCount();
    bool needed = RowCount() > visible;
    if (!needed && !m_hScrollBar)
        return;
    int width = GetSystemMetrics(SM_CXVSCROLL);
    if (!m_hScrollBar)
        m_hScrollBar = CreateWindowExW(0, VMX_PGRID_SCROLLBAR_CLASS, u"", WS_CHILD, 0, 0, 0, 0, m_hWnd, 3, nullptr);
    if (!m_hScrollBar)
        return;
    bool shown = (GetWindowLongPtrW(m_hScrollBar, GWL_STYLE) & WS_VISIBLE) != 0;
    ::MoveWindow(m_hScrollBar, std::max<int>(0, client.right - width), 0, width, client.bottom, FALSE);
    SCROLLINFO si{
        sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, RowCount() - 1), UINT(visible), m_nTop, 0};
    SendMessageW(m_hScrollBar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si));
    if (shown != needed) {
        ::ShowWindow(m_hScrollBar, needed ? SW_SHOW : SW_HIDE);
        // The rows and the value column take the room the bar takes or leaves.
        InvalidateRect(client, true);
    }
    ::InvalidateRect(m_hScrollBar, nullptr, TRUE);
}

bool CExtPropertyGridWnd::ScrollTo(int top)
{
    top = std::clamp(top, 0, MaxTopRow());
    if (top == m_nTop)
        return true;
    if (!EditorLeave())
        return false;
    DropListClose();
    ToolTipHide(); // the row under the mouse is another one now
    m_nTop = top;
    ScrollBarUpdate();
    RECT client{};
    GetClientRect(&client);
    InvalidateRect(client, true);
    return true;
}

LRESULT CExtPropertyGridWnd::OnSize(WPARAM, LPARAM)
{
    m_nTop = std::clamp(m_nTop, 0, MaxTopRow());
    ScrollBarUpdate();
    return 0;
}

CExtPropertyItem* CExtPropertyGridWnd::RowItem(int row) const
{
    return row >= 0 && row < RowCount() ? m_rows[size_t(row)].item : nullptr;
}

int CExtPropertyGridWnd::RowDepth(int row) const
{
    return row >= 0 && row < RowCount() ? m_rows[size_t(row)].depth : -1;
}

int CExtPropertyGridWnd::RowOf(const CExtPropertyItem* item) const
{
    for (int i = 0; item && i < RowCount(); ++i)
        if (m_rows[size_t(i)].item == item)
            return i;
    return -1;
}

CExtGridCell* CExtPropertyGridWnd::RowValueCell(int row) const
{
    return row >= 0 && row < RowCount() ? m_rows[size_t(row)].cell.get() : nullptr;
}

int CExtPropertyGridWnd::VisibleRowCount() const
{
    RECT client{};
    if (m_hWnd)
        GetClientRect(&client);
    return std::max(1, int(client.bottom - client.top) / VMX_PGRID_ROW_HEIGHT);
}

bool CExtPropertyGridWnd::RowRect(int row, RECT* rect) const
{
    if (row < m_nTop || row >= RowCount() || !m_hWnd)
        return false;
    RECT client{};
    GetClientRect(&client);
    int top = (row - m_nTop) * VMX_PGRID_ROW_HEIGHT;
    if (top >= client.bottom)
        return false;
    if (rect)
        *rect = RECT{0, top, RowsRight(), top + VMX_PGRID_ROW_HEIGHT};
    return true;
}

bool CExtPropertyGridWnd::RowNameRect(int row, RECT* rect) const
{
    RECT r{};
    if (!RowRect(row, &r))
        return false;
    bool value = RowValueCell(row) != nullptr;
    *rect = RECT{r.left + 4 + 12 * RowDepth(row), r.top, value ? ValueColumnLeft() - 2 : r.right - 2, r.bottom};
    return true;
}

bool CExtPropertyGridWnd::RowTextRect(int row, RECT* rect) const
{
    RECT r{};
    CExtGridCell* cell = RowValueCell(row);
    if (!cell || !RowRect(row, &r))
        return false;
    *rect = RECT{ValueColumnLeft() + 4, r.top, r.right - 2, r.bottom};
    if (dynamic_cast<CExtGridCellUpDown*>(cell) || cell->HasDropDownList())
        rect->right = r.right - VMX_PGRID_BUTTON_WIDTH - 2;
    return true;
}

HWND CExtPropertyGridWnd::ToolTipWindow() const
{
    return m_tip ? m_tip->m_hWnd : nullptr;
}

void CExtPropertyGridWnd::ToolTipHide()
{
    if (m_tip && m_tip->m_hWnd)
        m_tip->Activate(FALSE);
}

LRESULT CExtPropertyGridWnd::OnMouseMove(WPARAM wParam, LPARAM lParam)
{
    if (!m_ctrl.ToolTipsEnabled()) {
        ToolTipHide();
        return 0;
    }
    int x = short(LOWORD(lParam)), y = short(HIWORD(lParam));
    int row = y < 0 ? -1 : m_nTop + y / VMX_PGRID_ROW_HEIGHT;
    RECT part{};
    CString text;
    CExtGridCell* cell = RowValueCell(row);
    if (cell && x >= ValueColumnLeft() && row != m_nEditorRow && !dynamic_cast<CExtGridCellBool*>(cell) &&
        RowTextRect(row, &part)) {
        text = cell->PaintedText();
        part.left = std::min<LONG>(part.right, part.left + cell->PaintedTextIndent());
    } else if (x < ValueColumnLeft() || !cell) {
        if (RowNameRect(row, &part))
            text = RowItem(row)->NameGet();
    }
    // Only a text the grid had to cut gets a tip: one wider than the room it is drawn in.
    bool cut = false;
    if (!text.IsEmpty()) {
        HDC dc = ::GetDC(m_hWnd);
        HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SIZE size{};
        GetTextExtentPoint32W(dc, text, text.GetLength(), &size);
        SelectObject(dc, font);
        ::ReleaseDC(m_hWnd, dc);
        cut = size.cx > part.right - part.left;
    }
    if (!cut) {
        ToolTipHide();
        return 0;
    }
    bool samePart = m_tip && m_tipRect.left == part.left && m_tipRect.top == part.top &&
                    m_tipRect.right == part.right && m_tipRect.bottom == part.bottom && m_strTipText == text;
    if (!samePart) {
        // One tool at a time: the part under the mouse, with its whole text.
        m_tip = std::make_unique<CToolTipCtrl>();
        if (!m_tip->Create(this))
            return 0;
        m_tip->AddTool(this, text, &part, 1);
        m_tipRect = part;
        m_strTipText = text;
    }
    m_tip->Activate(TRUE);
    MSG msg{m_hWnd, WM_MOUSEMOVE, wParam, lParam, 0, {x, y}};
    m_tip->RelayEvent(&msg);
    return 0;
}

int CExtPropertyGridWnd::ValueColumnLeft() const
{
    return RowsRight() / 2;
}

void CExtPropertyGridWnd::InvalidateRect(const RECT& rect, bool erase)
{
    m_invalidated.push_back({rect, erase});
}

void CExtPropertyGridWnd::FocusRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    if (m_hEditor && m_nEditorRow != row && !EditorCommit())
        return;
    DropListClose();
    m_nFocused = row;
    int visible = VisibleRowCount();
    if (row < m_nTop)
        ScrollTo(row);
    else if (row >= m_nTop + visible)
        ScrollTo(row - visible + 1);
}

LRESULT CExtPropertyGridWnd::OnLButtonDown(WPARAM, LPARAM lParam)
{
    int x = short(LOWORD(lParam)), y = short(HIWORD(lParam));
    ::SetFocus(m_hWnd);
    if (m_hEditor && ::GetFocus() == m_hEditor)
        return 0; // the editor refused to let go of its text
    if (y < 0)
        return 0;
    int row = m_nTop + y / VMX_PGRID_ROW_HEIGHT;
    if (!RowRect(row, nullptr))
        return 0;
    FocusRow(row);
    if (m_nFocused == row && x >= ValueColumnLeft())
        EditValue(row, x, y);
    return 0;
}

void CExtPropertyGridWnd::EditValue(int row, int x, int y)
{
    CExtGridCell* cell = RowValueCell(row);
    RECT rect{};
    if (!cell || !RowRect(row, &rect) || (cell->StyleGet() & GRIDCELL_READONLY))
        return;
    int left = ValueColumnLeft();
    bool atButton = x >= rect.right - VMX_PGRID_BUTTON_WIDTH;
    if (auto* box = dynamic_cast<CExtGridCellBool*>(cell)) {
        if (x < left + VMX_PGRID_BUTTON_WIDTH) {
            box->SetCheck(!box->GetCheck());
            Apply(row);
        }
        return;
    }
    if (auto* spin = dynamic_cast<CExtGridCellUpDown*>(cell); spin && atButton) {
        bool up = y - rect.top < VMX_PGRID_ROW_HEIGHT / 2;
        if (spin->Step(up ? +1 : -1))
            Apply(row);
        return;
    }
    if (cell->HasDropDownList() && atButton) {
        cell->OpenDropDownList(*this, row);
        return;
    }
    if (cell->HasTextEditor())
        EditorOpen(row);
}

void CExtPropertyGridWnd::EditorOpen(int row)
{
    CExtGridCell* cell = RowValueCell(row);
    RECT rect{};
    if (!cell || !RowRect(row, &rect))
        return;
    EditorCancel();
    DropListClose();
    int left = ValueColumnLeft();
    m_hEditor = CreateWindowExW(0, u"Edit", cell->TextGet(), WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, left, rect.top,
                                rect.right - left, VMX_PGRID_ROW_HEIGHT, m_hWnd, 1, nullptr);
    if (!m_hEditor)
        return;
    m_nEditorRow = row;
    m_strLastError.Empty();
    ::SetFocus(m_hEditor);
    SendMessageW(m_hEditor, EM_SETSEL, 0, LPARAM(-1));
}

bool CExtPropertyGridWnd::EditorCommit()
{
    return EditorTake();
}

bool CExtPropertyGridWnd::EditorLeave()
{
    HWND editor = m_hEditor;
    if (!editor || EditorTake())
        return true;
    // Where the focus went: the Cancel button throws every edit away, so the text may stay
    // unchecked in the open editor. Anything else is told why, and the focus comes back.
    HWND focus = ::GetFocus();
    if (focus && focus != editor && ::GetDlgCtrlID(focus) == IDCANCEL &&
        VmxClassName(focus).CompareNoCase(u"Button") == 0)
        return false;
    AfxMessageBox(m_strLastError, MB_OK | MB_ICONEXCLAMATION);
    if (m_hEditor == editor && IsWindow(editor))
        ::SetFocus(editor);
    return false;
}

bool CExtPropertyGridWnd::EditorTake()
{
    if (!m_hEditor)
        return true;
    CExtGridCell* cell = RowValueCell(m_nEditorRow);
    CString text = VmxWindowText(m_hEditor);
    if (cell) {
        std::unique_ptr<CExtGridCell> trial(cell->Clone());
        if (!trial || !trial->TextApply(text)) {
            m_strLastError = u"\"" + text + u"\" is not a value this item takes";
            return false;
        }
        cell->Assign(*trial);
    }
    int row = m_nEditorRow;
    HWND editor = m_hEditor;
    // The grid takes the focus back only from the editor itself (Enter, the wheel, the bar):
    // when the editor lost it to another window, that window keeps it.
    const bool editorFocused = ::GetFocus() == editor;
    m_hEditor = nullptr;
    m_nEditorRow = -1;
    ::DestroyWindow(editor);
    if (editorFocused)
        ::SetFocus(m_hWnd);
    if (cell)
        Apply(row);
    return true;
}

void CExtPropertyGridWnd::EditorCancel()
{
    if (!m_hEditor)
        return;
    HWND editor = m_hEditor;
    m_hEditor = nullptr;
    m_nEditorRow = -1;
    ::DestroyWindow(editor);
    if (m_hWnd)
        ::SetFocus(m_hWnd);
}

bool CExtPropertyGridWnd::DropListOpen(int row, const std::vector<CString>& entries, int selected)
{
    RECT rect{};
    if (!RowRect(row, &rect))
        return false;
    DropListClose();
    RECT client{};
    GetClientRect(&client);
    // Below the row when the list fits there, above it when only that side has room, else on
    // the roomier side cut to whole rows.
    int wanted = VMX_PGRID_ROW_HEIGHT * int(std::clamp<size_t>(entries.size(), 1, 8));
    int below = int(client.bottom - rect.bottom), above = int(rect.top);
    bool down = wanted <= below || below >= above;
    int room = (down ? below : above) / VMX_PGRID_ROW_HEIGHT * VMX_PGRID_ROW_HEIGHT;
    int height = std::min(wanted, std::max(room, VMX_PGRID_ROW_HEIGHT));
    int top = down ? int(rect.bottom) : int(rect.top) - height;
    int left = ValueColumnLeft();
    m_hDropList = CreateWindowExW(0, VMX_PGRID_DROPLIST_CLASS, u"", WS_CHILD | WS_VISIBLE, left, top, rect.right - left,
                                  height, m_hWnd, 2, nullptr);
    if (!m_hDropList)
        return false;
    VmxGridDropListFill(m_hDropList, entries, selected);
    m_nDropRow = row;
    ::SetFocus(m_hDropList);
    return true;
}

void CExtPropertyGridWnd::DropListChoose(int index)
{
    int row = m_nDropRow;
    CExtGridCell* cell = RowValueCell(row);
    DropListClose();
    // A dialog the choice opens belongs to the grid's top-level window, as for a person.
    HWND top = m_hWnd;
    while (top && (GetWindowLongPtrW(top, GWL_STYLE) & WS_CHILD) && ::GetParent(top))
        top = ::GetParent(top);
    if (cell && index >= 0 && cell->DropDownChoose(index, top ? CWnd::FromHandle(top) : nullptr))
        Apply(row);
}

void CExtPropertyGridWnd::DropListClose()
{
    if (!m_hDropList)
        return;
    HWND list = m_hDropList;
    m_hDropList = nullptr;
    m_nDropRow = -1;
    bool focused = ::GetFocus() == list;
    ::DestroyWindow(list);
    if (focused && m_hWnd)
        ::SetFocus(m_hWnd);
}

void CExtPropertyGridWnd::Apply(int row)
{
    auto* value = dynamic_cast<CExtPropertyValue*>(RowItem(row));
    CExtGridCell* cell = RowValueCell(row);
    if (value && cell)
        m_ctrl.ApplyFromWindow(*this, *value, *cell);
}

void CExtPropertyGridWnd::RowRefresh(const CExtPropertyValue& value)
{
    int row = RowOf(&value);
    CExtGridCell* cell = RowValueCell(row);
    if (!cell || !value.CurrentCellGet())
        return;
    cell->Assign(*value.CurrentCellGet());
    RECT rect{};
    if (IsWindowVisible() && RowRect(row, &rect))
        InvalidateRect(rect, true);
}

LRESULT CExtPropertyGridWnd::OnKeyDown(WPARAM key, LPARAM)
{
    int row = m_nFocused;
    switch (key) {
    case VK_UP: FocusRow(std::max(0, row - 1)); return 0;
    case VK_DOWN: FocusRow(row < 0 ? 0 : std::min(RowCount() - 1, row + 1)); return 0;
    case VK_PRIOR: FocusRow(std::max(0, row - VisibleRowCount())); return 0;
    case VK_NEXT: FocusRow(std::min(RowCount() - 1, std::max(0, row) + VisibleRowCount())); return 0;
    case VK_HOME: FocusRow(0); return 0;
    case VK_END: FocusRow(RowCount() - 1); return 0;
    case VK_RETURN:
    case VK_F2:
        if (CExtGridCell* cell = RowValueCell(row);
            cell && cell->HasTextEditor() && !(cell->StyleGet() & GRIDCELL_READONLY))
            EditorOpen(row);
        return 0;
    case VK_SPACE:
        if (auto* box = dynamic_cast<CExtGridCellBool*>(RowValueCell(row));
            box && !(box->StyleGet() & GRIDCELL_READONLY)) {
            box->SetCheck(!box->GetCheck());
            Apply(row);
        }
        return 0;
    case VK_F4:
        if (CExtGridCell* cell = RowValueCell(row); cell && !(cell->StyleGet() & GRIDCELL_READONLY))
            cell->OpenDropDownList(*this, row);
        return 0;
    case VK_ESCAPE: DropListClose(); return 0;
    default: return 0;
    }
}

LRESULT CExtPropertyGridWnd::OnVScroll(WPARAM wParam, LPARAM)
{
    int visible = VisibleRowCount();
    switch (LOWORD(wParam)) {
    case SB_LINEUP: ScrollTo(m_nTop - 1); break;
    case SB_LINEDOWN: ScrollTo(m_nTop + 1); break;
    case SB_PAGEUP: ScrollTo(m_nTop - visible); break;
    case SB_PAGEDOWN: ScrollTo(m_nTop + visible); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(short(HIWORD(wParam))); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(MaxTopRow()); break;
    default: break;
    }
    return 0;
}

LRESULT CExtPropertyGridWnd::OnMouseWheel(WPARAM wParam, LPARAM)
{
    // Whole notches of rotation scroll the system's lines per notch, a page when that is more
    // than a page; a finer wheel's part-notches add up until they make a line.
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    int visible = VisibleRowCount();
    int perNotch = lines == WHEEL_PAGESCROLL || lines >= UINT(visible) ? visible : int(lines);
    int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    if ((delta > 0) != (m_nWheel > 0))
        m_nWheel = 0; // the wheel turned back: what was left over goes
    m_nWheel += delta;
    int rows = m_nWheel * perNotch / WHEEL_DELTA;
    if (rows == 0 || perNotch == 0)
        return 0;
    m_nWheel -= rows * WHEEL_DELTA / perNotch;
    // Turning away from the person shows the rows above.
    ScrollTo(m_nTop - rows);
    return 0;
}

LRESULT CExtPropertyGridWnd::OnDropListChosen(WPARAM wParam, LPARAM)
{
    // The drop-down list's choice (an index, or -1 when it was dismissed).
    if (int(wParam) < 0)
        DropListClose();
    else
        DropListChoose(int(wParam));
    return 0;
}

BOOL CExtPropertyGridWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == EN_KILLFOCUS && m_hEditor && reinterpret_cast<HWND>(lParam) == m_hEditor) {
        EditorLeave();
        return TRUE;
    }
    if (LOWORD(wParam) == ID_EXT_PGRID_RESET) {
        if (auto* value = dynamic_cast<CExtPropertyValue*>(RowItem(m_nFocused))) {
            EditorCancel();
            DropListClose();
            m_ctrl.ResetValue(*this, *value);
        }
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}
