// How a grid window looks: category rows as grey bands, value rows with the name on the left
// and the cell on the right (a check box, or the cell's text with its spin or drop button),
// the focused row highlighted, one-pixel lines between the rows and the columns. The scroll
// bar, a child window, draws itself over the right edge.
#include "grid/GridCellBool.h"
#include "grid/GridCellNumber.h"
#include "grid/PropertyGridWnd.h"
#include "ui/Painter.h"
#include "ui/SystemMetrics.h"

namespace {

const COLORREF kLine = RGB(220, 220, 220);
const COLORREF kFocus = RGB(204, 232, 255);
const COLORREF kBorder = RGB(122, 122, 122);

} // namespace

LRESULT CExtPropertyGridWnd::OnPaintRows(WPARAM, LPARAM)
{
    VmxPainter p(m_hWnd);
    if (!p)
        return 0;
    HDC dc = p.dc();
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    p.Fill(p.client(), GetSysColor(COLOR_WINDOW));
    int middle = ValueColumnLeft();
    for (int row = m_nTop; row < RowCount(); ++row) {
        RECT r{};
        if (!RowRect(row, &r))
            break;
        CExtGridCell* cell = RowValueCell(row);
        RECT name{};
        RowNameRect(row, &name);
        if (!cell) {
            p.Fill(r, GetSysColor(COLOR_BTNFACE));
        } else if (row == m_nFocused) {
            p.Fill({r.left, r.top, middle, r.bottom}, kFocus);
        }
        p.Text(RowItem(row)->NameGet(), name, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        p.Fill({r.left, r.bottom - 1, r.right, r.bottom}, kLine);
        if (!cell)
            continue;
        p.Fill({middle, r.top, middle + 1, r.bottom - 1}, kLine);
        RECT value{};
        RowTextRect(row, &value);
        if (auto* box = dynamic_cast<CExtGridCellBool*>(cell)) {
            // A 13 x 13 box, as a check box control draws it, with its check mark when checked.
            RECT square{middle + 3, r.top + 2, middle + 3 + 13, r.top + 2 + 13};
            p.Frame(square, kBorder);
            if (box->GetCheck())
                p.CheckMark(square.left, square.top, GetSysColor(COLOR_WINDOWTEXT));
            continue;
        }
        if (dynamic_cast<CExtGridCellUpDown*>(cell) || cell->HasDropDownList()) {
            RECT button{r.right - VMX_PGRID_BUTTON_WIDTH, r.top + 1, r.right, r.bottom - 1};
            p.Fill(button, GetSysColor(COLOR_BTNFACE));
            p.Frame(button, kLine);
            if (auto* spin = dynamic_cast<CExtGridCellUpDown*>(cell)) {
                // An arrow that cannot step the value (at its limit) is drawn disabled.
                int half = (button.top + button.bottom) / 2;
                p.Arrow({button.left, button.top, button.right, half}, false, spin->CanIncrement());
                p.Arrow({button.left, half, button.right, button.bottom}, true, spin->CanDecrement());
            } else {
                p.Arrow(button, true);
            }
        }
        if (row != m_nEditorRow)
            cell->OnPaintText(dc, value, p.font(), DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    m_invalidated.clear();
    return 0;
}
