// The Style page's property store, built from the table of items (StyleItems.cpp), and the lists
// its combo cells offer (icons of a library, installed libraries, font families, font sizes).
#include "sheet/StyleExPage.h"

#include "Helpers.h"
#include "IconFontLookup.h"
#include "sheet/GridCellFontComboBox.h"
#include "sheet/GridCellUpDownRange.h"
#include "sheet/StyleItems.h"

#include "core/FileFind.h"
#include "grid/GridCellBool.h"
#include "grid/GridCellColor.h"

#include <iterator>

// Appends to whatever the cell already holds, so a caller that refills a cell has to empty it
// first, as RefillIcons does.
void FillComboFromList(CExtGridCellComboBox& cell, const CString& list, const CString& selected)
{
    // There is one field more than there are separators: "a|b|c" has two and gives three entries.
    // An empty list still counts as one field, so one entry is added.
    int fields = 1;
    for (char16_t c : list.str())
        if (c == u'|')
            ++fields;
    for (int i = 0; i < fields; ++i)
        cell.AddEntry(ExtractSubString(list, i, u'|'), 0);
    // The lookup ignores case, so a stored name that differs only in case selects the entry with
    // the list's spelling.
    int index = cell.FindEntryNoCase(selected);
    if (index >= 0)
        cell.SelectEntry(index);
    else
        cell.TextSet(selected);
}

// The template is defined in this source file, so only code in this file can use it for new cell
// types. The fill callback receives the concrete cell type, which lets each Add method set up its
// own kind.
template <typename Cell, typename Fill>
void CStyleExPage::AddValue(CExtPropertyCategory* category, LPCWSTR name, LPCWSTR description, Fill fill)
{
    auto* value = new CExtPropertyValue(name);
    // A temporary cell supplies the runtime class, and the static cast relies on the value
    // creating a cell of exactly that class.
    auto* cell = static_cast<Cell*>(value->ResetCellCreate(Cell().GetRuntimeClass()));
    fill(*cell);
    // Must follow the fill: it copies the prepared reset cell, so both cells start out equal and a
    // reset returns to the value the page opened with.
    value->CurrentFromReset();
    value->DescriptionSet(description);
    category->ItemInsert(value, -1);
}

void CStyleExPage::AddBoolProperty(CExtPropertyCategory* category, LPCWSTR name, LPCWSTR description, int state)
{
    // Any nonzero state shows as checked; ReadCheck later writes back only 0 or 1.
    AddValue<CExtGridCellBool>(category, name, description, [&](CExtGridCellBool& cell) { cell.SetCheck(state != 0); });
}

void CStyleExPage::AddColorProperty(CExtPropertyCategory* category, LPCWSTR name, LPCWSTR description, COLORREF color)
{
    AddValue<CExtGridCellColor>(category, name, description, [&](CExtGridCellColor& cell) {
        cell.ColorSet(color);
        cell.TextModeSet(CExtGridCellColor::eTextRGB);
        cell.CustomColorButtonTextSet(u"More colors...");
    });
}

void CStyleExPage::AddRangeProperty(CExtPropertyCategory* category, LPCWSTR name, LPCWSTR description, int value,
                                    int min, int max)
{
    // The starting value is not checked against the limits here. A width of 120 with limits 0..99
    // keeps its number, and the arrows then allow only steps down.
    AddValue<CExtGridCellUpDownRange>(category, name, description, [&](CExtGridCellUpDownRange& cell) {
        cell.ValueSet(value);
        cell.m_nMin = min;
        cell.m_nMax = max;
    });
}

void CStyleExPage::AddComboProperty(CExtPropertyCategory* category, LPCWSTR name, LPCWSTR description,
                                    const CString& list, const CString& selected)
{
    AddValue<CExtGridCellComboBox>(category, name, description,
                                   [&](CExtGridCellComboBox& cell) { FillComboFromList(cell, list, selected); });
}

// Called by EnumFontsW once for each font, with the combo cell passed through the last parameter.
// It returns 1 on each path, because 0 would end the enumeration early.
int CStyleExPage::EnumFontProc(const LOGFONTW* lf, const TEXTMETRICW*, DWORD fontType, LPARAM data)
{
    auto* cell = reinterpret_cast<CExtGridCellComboBox*>(data);
    // Keeps TrueType text fonts only. Names that start with "@" are the variants for vertical
    // writing and would double their families.
    if (fontType != TRUETYPE_FONTTYPE || lf->lfCharSet == SYMBOL_CHARSET || lf->lfFaceName[0] == u'@')
        return 1;
    CString face(lf->lfFaceName);
    // A family already in the list is not added twice, even if its name differs in case.
    if (cell->FindEntryNoCase(face) >= 0)
        return 1;
    // Finds the first entry that is not less than the new name, which keeps the list sorted as it
    // grows: with Arial and Verdana present, Tahoma stops at index 1 and goes between them.
    int at = 0;
    while (at < cell->EntryCount() && cell->EntryText(at) < face)
        ++at;
    cell->InsertEntry(at, face, 0);
    return 1;
}

void CStyleExPage::AddFontFamilyProperty(CExtPropertyCategory* category, LPCWSTR name, LPCWSTR description,
                                         const CString& face)
{
    AddValue<CExtGridCellFontComboBox>(category, name, description, [&](CExtGridCellFontComboBox& cell) {
        // Every device context of this platform has the screen's fonts, so no context is taken.
        EnumFontsW(nullptr, nullptr, EnumFontProc, reinterpret_cast<LPARAM>(&cell));
        int index = cell.FindEntryNoCase(face);
        if (index < 0)
            index = cell.FindEntryNoCase(u"Arial");
        cell.SelectEntry(index);
    });
}

void CStyleExPage::AddFontSizeProperty(CExtPropertyCategory* category, LPCWSTR name, LPCWSTR description, int size)
{
    static const int sizes[] = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20,
                                22, 24, 26, 28, 32, 36, 40, 48, 56, 64, 72, 80, 96};
    AddValue<CExtGridCellComboBox>(category, name, description, [&](CExtGridCellComboBox& cell) {
        for (int s : sizes)
            cell.AddEntry(IntToString(s), 0);
        for (size_t i = 0; i < std::size(sizes); ++i)
            if (sizes[i] == size) {
                cell.SelectEntry(int(i));
                break;
            }
        cell.PickListSet(true);
    });
}

CString CStyleExPage::GetIconNameList(const CString& library) const
{
    CString list;
    bool first = true;
    auto add = [&](const CString& name) {
        if (!first)
            list += u'|';
        first = false;
        list += name;
    };
    if (IsFontAwesome(library)) {
        for (const FontAwesomeIcon& icon : g_fontAwesomeIcons)
            add(icon.name);
    } else if (IsMaterialIcons(library)) {
        for (const MaterialIcon& icon : g_materialIcons)
            add(icon.name);
    } else {
        CStringArray rows;
        BuildIconFontMap(m_strFontLibraryFolder, library, rows);
        for (INT_PTR i = 0; i < rows.GetSize(); ++i)
            add(ExtractSubString(rows[i], 0, u'|'));
    }
    return list;
}

CString CStyleExPage::GetLibraryList() const
{
    // The built-in library comes first and is offered even when no library folder is set.
    CString list = u"Font Awesome";
    if (m_strFontLibraryFolder.IsEmpty())
        return list;
    CFileFind finder;
    // The folder must end with a path separator, because the pattern is appended directly.
    for (BOOL more = finder.FindFile(m_strFontLibraryFolder + u"*.*"); more;) {
        // FindNextFile has to run before the entry's properties are read, and it returns zero
        // while the last entry is still valid. Its result is therefore kept for the loop test, and
        // the entry is handled first.
        more = finder.FindNextFile();
        if (finder.IsDots())
            continue;
        CString title = finder.GetFileTitle();
        // Leaves out plain files, the folder "User Collection" and folders whose names start with
        // an underscore.
        if (title == u"User Collection" || !finder.IsDirectory() || (!title.IsEmpty() && title[0] == u'_'))
            continue;
        list += u'|';
        list += title;
    }
    return list;
}

CExtPropertyStore* CStyleExPage::CreatePropertyStore()
{
    if (m_pPropertyStore)
        return m_pPropertyStore;
    m_pPropertyStore = new CExtPropertyStore;
    m_pPropertyStore->NameSet(u"Extension");
    CExtPropertyCategory* category = nullptr;
    for (const StyleItem& item : StyleItems()) {
        if (!category || category->NameGet() != item.category) {
            category = new CExtPropertyCategory(item.category);
            category->DescriptionSet(u"");
            m_pPropertyStore->ItemInsert(category, -1);
        }
        AddStyleItem(category, item);
    }
    return m_pPropertyStore;
}

void CStyleExPage::AddStyleItem(CExtPropertyCategory* category, const StyleItem& item)
{
    LPCWSTR name = item.name, description = item.description;
    switch (item.cell) {
    case StyleCell::Color: AddColorProperty(category, name, description, item.color(*this)); break;
    case StyleCell::Check: AddBoolProperty(category, name, description, item.number(*this)); break;
    case StyleCell::FullWidth: AddBoolProperty(category, name, description, item.number(*this) == 1); break;
    case StyleCell::Spin: AddRangeProperty(category, name, description, item.number(*this), item.min, item.max); break;
    case StyleCell::FontFamily: AddFontFamilyProperty(category, name, description, item.text(*this)); break;
    case StyleCell::FontSize: AddFontSizeProperty(category, name, description, item.number(*this)); break;
    case StyleCell::IconName:
        AddComboProperty(category, name, description, GetIconNameList(m_strIconLibrary), item.text(*this));
        break;
    case StyleCell::IconLibrary:
        AddComboProperty(category, name, description, GetLibraryList(), item.text(*this));
        break;
    }
}
