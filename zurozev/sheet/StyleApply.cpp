// The Style page's answer to WM_PROPERTY_CHANGED: the changed item's current cell is stored
// into the page member it shows, found by the names of its category and item.
#include "sheet/StyleExPage.h"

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
    // The names are the only link between an item and its member. They must match the literals in
    // CreatePropertyStore exactly, or the change is dropped without a message.
    CExtPropertyItem* parent = value->ItemParentGet();
    const CString category = parent ? parent->NameGet() : CString();
    const CString& item = value->NameGet();
    const CExtGridCell* cell = value->CurrentCellGet();

    // Border width, spacing and the general colours are page members, but the font family lives in
    // the form controls style, where CreatePropertyStore also reads it.
    if (category == u"General") {
        if (item == u"Background Color")
            ReadColor(cell, m_crBackground);
        else if (item == u"Background Transparent")
            ReadCheck(cell, m_bTransparent);
        else if (item == u"Border Color")
            ReadColor(cell, m_crBorder);
        else if (item == u"Border Width")
            ReadSpin(cell, m_nBorderWidth);
        else if (item == u"Font Family")
            ReadComboText(cell, m_styleFormControls.m_strFontName);
        else if (item == u"Spacing")
            ReadSpin(cell, m_nSpacing);
    } else if (category == u"Rating Stars") {
        if (item == u"Icon Color")
            ReadColor(cell, m_crIcon);
        else if (item == u"Icon Color - active")
            ReadColor(cell, m_crIconActive);
        else if (item == u"Icon Library") {
            // The new library name has to be in m_strIconLibrary before the refill, because
            // RefillIcons builds the icon list from that member.
            if (ReadComboText(cell, m_strIconLibrary))
                RefillIcons(*value);
        } else if (item == u"Icon")
            ReadComboText(cell, m_strIcon);
        else if (item == u"Icon Size")
            ReadSpin(cell, m_nIconSize);
    } else {
        // The remaining categories each show one CFontStyle, so the category picks the style and
        // the item picks the field. An unknown category leaves the pointer null and stores
        // nothing.
        CFontStyle* style = nullptr;
        if (category == u"Form Title")
            style = &m_styleFormTitle;
        else if (category == u"Button")
            style = &m_styleButton;
        else if (category == u"Review Header")
            style = &m_styleReviewHeader;
        else if (category == u"Review")
            style = &m_styleReview;
        else if (category == u"Form Controls")
            style = &m_styleFormControls;
        else if (category == u"Navigation")
            style = &m_styleNavigation;
        if (style) {
            if (item == u"Font Size")
                ReadSize(cell, style->m_nFontSize);
            else if (item == u"Text Color")
                ReadColor(cell, style->m_crText);
            else if (item == u"Background Color")
                ReadColor(cell, style->m_crBack);
            else if (item == u"Bold")
                ReadCheck(cell, style->m_bBold);
            else if (item == u"Border Color")
                ReadColor(cell, style->m_crBorder);
            else if (item == u"Focus Color")
                ReadColor(cell, m_crFocus);
            else if (item == u"Border Radius")
                ReadSpin(cell, m_nBorderRadius);
        }
    }

    // These two items are matched by name alone, after the category branches, which have no case
    // for them.
    if (item == u"Full Width") {
        int checked = 0;
        // The mode becomes 1 or 0 only when the cell really is a check cell, while the result is
        // true either way.
        if (ReadCheck(cell, checked))
            m_nDisplayMode = checked ? 1 : 0;
        return true;
    }
    if (item == u"Full Height") {
        ReadCheck(cell, m_bFullHeight);
        return true;
    }
    return false;
}

// Rebuilds the choices of the "Icon" item beside the given library item, then brings the rows on
// display into line with it.
void CStyleExPage::RefillIcons(CExtPropertyValue& libraryValue)
{
    CExtPropertyItem* category = libraryValue.ItemParentGet();
    auto* iconValue = category ? dynamic_cast<CExtPropertyValue*>(category->ItemGetByName(u"Icon")) : nullptr;
    auto* cell = iconValue ? dynamic_cast<CExtGridCellComboBox*>(iconValue->CurrentCellGet()) : nullptr;
    if (!cell)
        return;
    // The old library's names must go first, since the fill only appends.
    cell->RemoveAllEntries();
    // If the new library has no icon of the current name, the name is still shown as text;
    // m_strIcon itself does not change.
    FillComboFromList(*cell, GetIconNameList(m_strIconLibrary), m_strIcon);
    // Brings the reset cell into line as well, so that a later reset does not return to the old
    // library's list.
    iconValue->ResetFromCurrent();

    // The grid windows hold row cells of their own, so a change to the item's cell has to be
    // copied into each window that shows the item.
    for (CExtPropertyGridWnd* wnd : m_wndPropertyGrid.GetGridWindows()) {
        int row = wnd->RowOf(iconValue);
        CExtGridCell* rowCell = wnd->RowValueCell(row);
        if (!rowCell)
            continue;
        rowCell->Assign(*cell);
        RECT rect{};
        if (wnd->m_hWnd && wnd->IsWindowVisible() && wnd->RowRect(row, &rect)) {
            // Keeps the row's top and bottom but stretches the rectangle over the client width, so
            // the whole row is repainted.
            RECT client{};
            wnd->GetClientRect(&client);
            rect.left = client.left;
            rect.right = client.right;
            wnd->InvalidateRect(rect, true);
        }
    }
}
