// The Style page's answer to WM_PROPERTY_CHANGED: the changed item's current cell is stored
// into the page member it shows, found in the table of items by the names of its category and
// item.
#include "sheet/StyleExPage.h"
#include "sheet/StyleItems.h"

#include "grid/GridCellBool.h"
#include "grid/GridCellColor.h"
#include "grid/GridCellNumber.h"

namespace {

// The value of each kind of cell as the page stores it.
bool ReadColor(const CExtGridCell* cell, COLORREF& to)
{
    // The cast gives null for a null cell as well as for one of another kind. In both cases the
    // target keeps its value and the result is false; the readers below work the same way.
    auto* c = dynamic_cast<const CExtGridCellColor*>(cell);
    if (c)
        to = c->ColorGet();
    return c != nullptr;
}

bool ReadCheck(const CExtGridCell* cell, int& to)
{
    // The page keeps flags as int, so the state is stored as exactly 1 or 0.
    auto* c = dynamic_cast<const CExtGridCellBool*>(cell);
    if (c)
        to = c->GetCheck() ? 1 : 0;
    return c != nullptr;
}

bool ReadSpin(const CExtGridCell* cell, int& to)
{
    // Range cells are read here through their number base. The value is converted to int as it is,
    // with no check against the cell's limits.
    auto* c = dynamic_cast<const CExtGridCellNumber*>(cell);
    if (c)
        to = int(c->ValueGet());
    return c != nullptr;
}

bool ReadComboText(const CExtGridCell* cell, CString& to)
{
    auto* c = dynamic_cast<const CExtGridCellComboBox*>(cell);
    if (c)
        to = c->TextGet();
    return c != nullptr;
}

// The number at the start of the selected entry; nothing when no entry is selected.
bool ReadSize(const CExtGridCell* cell, int& to)
{
    // A text shown without a selected entry does not count, so a size that is not in the list
    // survives in the member until the user picks one.
    auto* c = dynamic_cast<const CExtGridCellComboBox*>(cell);
    if (!c || c->SelectedIndex() < 0)
        return false;
    const CString entry = c->EntryText(c->SelectedIndex());
    const std::u16string& text = entry.str();
    int n = 0;
    // Builds the number digit by digit and stops at the first other character: "16" gives 1, then
    // 1 * 10 + 6 = 16. An entry that does not start with a digit gives 0.
    for (size_t i = 0; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        n = n * 10 + (text[i] - u'0');
    to = n;
    return true;
}

} // namespace

LRESULT CStyleExPage::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    // The answer 1 ends the grid's notification; 0 lets it go on to the parent values.
    return ApplyPropertyValue(reinterpret_cast<CExtPropertyValue*>(lParam)) ? 1 : 0;
}

bool CStyleExPage::ApplyPropertyValue(CExtPropertyValue* value)
{
    if (!value)
        return false;
    CExtPropertyItem* parent = value->ItemParentGet();
    const StyleItem* item = FindStyleItem(parent ? parent->NameGet() : CString(), value->NameGet());
    if (!item)
        return false;
    const CExtGridCell* cell = value->CurrentCellGet();
    switch (item->cell) {
    case StyleCell::Color: ReadColor(cell, item->color(*this)); break;
    case StyleCell::Check:
    case StyleCell::FullWidth: ReadCheck(cell, item->number(*this)); break;
    case StyleCell::Spin: ReadSpin(cell, item->number(*this)); break;
    case StyleCell::FontSize: ReadSize(cell, item->number(*this)); break;
    case StyleCell::FontFamily:
    case StyleCell::IconName: ReadComboText(cell, item->text(*this)); break;
    case StyleCell::IconLibrary:
        if (ReadComboText(cell, item->text(*this)))
            RefillIcons(*value);
        break;
    }
    return item->answered;
}

void CStyleExPage::RefillIcons(CExtPropertyValue& libraryValue)
{
    CExtPropertyItem* category = libraryValue.ItemParentGet();
    const StyleItem* icon = category ? FindStyleItem(category->NameGet(), StyleCell::IconName) : nullptr;
    auto* iconValue = icon ? dynamic_cast<CExtPropertyValue*>(category->ItemGetByName(icon->name)) : nullptr;
    auto* cell = iconValue ? dynamic_cast<CExtGridCellComboBox*>(iconValue->CurrentCellGet()) : nullptr;
    if (!cell)
        return;
    cell->RemoveAllEntries();
    FillComboFromList(*cell, GetIconNameList(m_strIconLibrary), icon->text(*this));
    iconValue->ResetFromCurrent();

    for (CExtPropertyGridWnd* wnd : m_wndPropertyGrid.GetGridWindows()) {
        int row = wnd->RowOf(iconValue);
        CExtGridCell* rowCell = wnd->RowValueCell(row);
        if (!rowCell)
            continue;
        rowCell->Assign(*cell);
        RECT rect{};
        if (wnd->m_hWnd && wnd->IsWindowVisible() && wnd->RowRect(row, &rect)) {
            RECT client{};
            wnd->GetClientRect(&client);
            rect.left = client.left;
            rect.right = client.right;
            wnd->InvalidateRect(rect, true);
        }
    }
}
