// How a grid window looks: category rows as grey bands, value rows with the name on the left
// and the cell on the right (a check box, or the cell's text with its spin or drop button),
// the focused row highlighted, one-pixel lines between the rows and the columns.
#include "grid/GridCellBool.h"
#include "grid/GridCellNumber.h"
#include "grid/PropertyGridWnd.h"
#include "ui/Paint.h"

namespace {

const COLORREF kWindow = RGB(255, 255, 255);
const COLORREF kCategory = RGB(240, 240, 240);
const COLORREF kLine = RGB(220, 220, 220);
const COLORREF kText = RGB(0, 0, 0);
const COLORREF kFocus = RGB(204, 232, 255);
const COLORREF kBorder = RGB(122, 122, 122);

void Fill(HDC dc, RECT r, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void Frame(HDC dc, RECT r, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FrameRect(dc, &r, brush);
    DeleteObject(brush);
}

// A solid triangle of rows 7, 5, 3 and 1 pixels wide centred at x, its wide row at y; pointing
// down when `down`, else up.
void Arrow(HDC dc, int x, int y, bool down)
{
    for (int i = 0; i < 4; ++i) {
        int row = down ? y + i : y - i;
        Fill(dc, {x - 3 + i, row, x + 4 - i, row + 1}, kText);
    }
}

} // namespace

LRESULT CExtPropertyGridWnd::OnPaintRows(WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    if (!dc) {
        EndPaint(m_hWnd, &ps);
        return 0;
    }
    RECT client{};
    GetClientRect(&client);
    auto font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HGDIOBJ previousFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kText);
    Fill(dc, client, kWindow);
    int middle = ValueColumnLeft();
    for (int row = m_nTop; row < RowCount(); ++row) {
        RECT r{};
        if (!RowRect(row, &r))
            break;
        CExtGridCell* cell = RowValueCell(row);
        RECT name{};
        RowNameRect(row, &name);
        if (!cell) {
            Fill(dc, r, kCategory);
        } else if (row == m_nFocused) {
            Fill(dc, {r.left, r.top, middle, r.bottom}, kFocus);
        }
        DrawTextW(dc, RowItem(row)->NameGet(), -1, &name, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        Fill(dc, {r.left, r.bottom - 1, r.right, r.bottom}, kLine);
        if (!cell)
            continue;
        Fill(dc, {middle, r.top, middle + 1, r.bottom - 1}, kLine);
        RECT value{};
        RowTextRect(row, &value);
        if (auto* box = dynamic_cast<CExtGridCellBool*>(cell)) {
            RECT square{middle + 3, r.top + 3, middle + 3 + 12, r.top + 3 + 12};
            Frame(dc, square, kBorder);
            if (box->GetCheck())
                Fill(dc, {square.left + 3, square.top + 3, square.right - 3, square.bottom - 3}, kText);
            continue;
        }
        if (dynamic_cast<CExtGridCellUpDown*>(cell) || cell->HasDropDownList()) {
            RECT button{r.right - VMX_PGRID_BUTTON_WIDTH, r.top + 1, r.right, r.bottom - 1};
            Fill(dc, button, kCategory);
            Frame(dc, button, kLine);
            int x = (button.left + button.right) / 2, y = (button.top + button.bottom) / 2;
            if (dynamic_cast<CExtGridCellUpDown*>(cell)) {
                Arrow(dc, x, y - 2, false);
                Arrow(dc, x, y + 1, true);
            } else {
                Arrow(dc, x, y - 2, true);
            }
        }
        if (row != m_nEditorRow)
            cell->OnPaintText(dc, value, font, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    SelectObject(dc, previousFont);
    EndPaint(m_hWnd, &ps);
    m_invalidated.clear();
    return 0;
}
