// The Style page's property store: its categories and items, and the lists its combo cells
// offer (icons of a library, installed libraries, font families, font sizes).
#include "sheet/StyleExPage.h"

#include "Helpers.h"
#include "IconFontMap.h"
#include "IconTables.h"
#include "VellumoExtension.h"
#include "sheet/GridCellFontComboBox.h"
#include "sheet/GridCellUpDownRange.h"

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

void CStyleExPage::AddFontFamilyProperty(CExtPropertyCategory* category, const CString& face)
{
    // With a null face name EnumFontsW reports one font per family, and it returns only after the
    // callback has run for all of them, so the cell is complete when the search below starts.
    AddValue<CExtGridCellFontComboBox>(category, u"Font Family", u"Specifies the font name",
                                       [&](CExtGridCellFontComboBox& cell) {
                                           // Every device context of this platform has the screen's fonts, so no
                                           // context is taken.
                                           EnumFontsW(nullptr, nullptr, EnumFontProc, reinterpret_cast<LPARAM>(&cell));
                                           // A stored font that is not installed shows as Arial.
                                           // The member keeps the stored name until a change or
                                           // reset of this item is reported.
                                           int index = cell.FindEntryNoCase(face);
                                           if (index < 0)
                                               index = cell.FindEntryNoCase(u"Arial");
                                           cell.SelectEntry(index);
                                       });
}

void CStyleExPage::AddFontSizeProperty(CExtPropertyCategory* category, int size)
{
    // The position in this table is also the entry's index in the cell, since the entries are
    // added in the same order to an empty cell.
    static const int sizes[] = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20,
                                22, 24, 26, 28, 32, 36, 40, 48, 56, 64, 72, 80, 96};
    AddValue<CExtGridCellComboBox>(category, u"Font Size", u"Specifies the font size", [&](CExtGridCellComboBox& cell) {
        for (int s : sizes)
            cell.AddEntry(IntToString(s), 0);
        // Only an exact match is selected: 16 selects index 10, while 17 selects nothing and
        // ReadSize then leaves the member alone.
        for (size_t i = 0; i < std::size(sizes); ++i)
            if (sizes[i] == size) {
                cell.SelectEntry(int(i));
                break;
            }
        cell.PickListSet(true);
    });
}

// Returns the names in the form that FillComboFromList splits again, so a name must not contain
// "|" itself.
CString CStyleExPage::GetIconNameList(const CString& library) const
{
    CString list;
    bool first = true;
    auto add = [&](const CString& name) {
        // A flag is used rather than a test for an empty list, so that an empty first name still
        // counts as a field: "" and "star" give "|star".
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
        // For other libraries the lookup belongs to the extension class, so a temporary object is
        // given the library folder, which it needs before GetIconFontMap is called.
        CVellumoExtension temporary;
        temporary.m_strFontLibraryFolder = m_strFontLibraryFolder;
        CStringArray rows;
        temporary.GetIconFontMap(library, rows);
        // Only the first "|"-separated field of each row is the icon's name. If there are no rows,
        // the result is an empty string.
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

// Builds the whole tree from the page members as they are at the first call. Later calls return
// the same store, so members changed in code afterwards do not show in the grid. Category and item
// names are also the keys that ApplyPropertyValue compares, so a renamed or added item needs the
// same change there.
CExtPropertyStore* CStyleExPage::CreatePropertyStore()
{
    if (m_pPropertyStore)
        return m_pPropertyStore;
    m_pPropertyStore = new CExtPropertyStore;
    m_pPropertyStore->NameSet(u"Extension");

    // Each category is put into the store before its items are added. Position -1 appends, so the
    // order of these calls is the order on the page.
    auto category = [&](LPCWSTR name) {
        auto* c = new CExtPropertyCategory(name);
        c->DescriptionSet(u"");
        m_pPropertyStore->ItemInsert(c, -1);
        return c;
    };
    CExtPropertyCategory* general = category(u"General");
    AddColorProperty(general, u"Background Color", u"Specifies the background color", m_crBackground);
    AddBoolProperty(general, u"Background Transparent", u"Specifies whether to use a transparent background",
                    m_bTransparent);
    AddColorProperty(general, u"Border Color", u"Specifies the border color", m_crBorder);
    AddRangeProperty(general, u"Border Width", u"Specifies the border width", m_nBorderWidth, 0, 99);
    // The font is shown under "General" but stored in the form controls style; no other category
    // offers a family.
    AddFontFamilyProperty(general, m_styleFormControls.m_strFontName);
    AddBoolProperty(general, u"Full Height",
                    u"Automatically adjust the height of the review system according to the contents.", m_bFullHeight);
    // Only mode 1 counts as full width. Any other mode shows as unchecked and is kept until this
    // item is changed or reset, which stores 1 or 0.
    AddBoolProperty(general, u"Full Width",
                    u"Specifies whether the review system is full width when used inside a layout grid.",
                    m_nDisplayMode == 1);
    AddRangeProperty(general, u"Spacing", u"Specifies the spacing between reviews", m_nSpacing, 0, 99);

    CExtPropertyCategory* button = category(u"Button");
    AddColorProperty(button, u"Background Color", u"Specifies the background color", m_styleButton.m_crBack);
    AddBoolProperty(button, u"Bold", u"Specifies whether to use Bold style", m_styleButton.m_bBold);
    AddColorProperty(button, u"Border Color", u"Specifies the border color", m_styleButton.m_crBorder);
    AddFontSizeProperty(button, m_styleButton.m_nFontSize);
    AddColorProperty(button, u"Text Color", u"Specifies the text color", m_styleButton.m_crText);

    // The title offers no background or border colour, so those fields of its style cannot be
    // edited on this page.
    CExtPropertyCategory* formTitle = category(u"Form Title");
    AddBoolProperty(formTitle, u"Bold", u"Specifies whether to use Bold style", m_styleFormTitle.m_bBold);
    AddFontSizeProperty(formTitle, m_styleFormTitle.m_nFontSize);
    AddColorProperty(formTitle, u"Text Color", u"Specifies the text color", m_styleFormTitle.m_crText);

    CExtPropertyCategory* reviewHeader = category(u"Review Header");
    AddColorProperty(reviewHeader, u"Border Color", u"Specifies the border color", m_styleReviewHeader.m_crBorder);
    AddBoolProperty(reviewHeader, u"Bold", u"Specifies whether to use Bold style", m_styleReviewHeader.m_bBold);
    AddFontSizeProperty(reviewHeader, m_styleReviewHeader.m_nFontSize);
    AddColorProperty(reviewHeader, u"Text Color", u"Specifies the text color", m_styleReviewHeader.m_crText);

    CExtPropertyCategory* review = category(u"Review");
    AddColorProperty(review, u"Background Color", u"Specifies the background color", m_styleReview.m_crBack);
    AddBoolProperty(review, u"Bold", u"Specifies whether to use Bold style", m_styleReview.m_bBold);
    AddFontSizeProperty(review, m_styleReview.m_nFontSize);
    AddColorProperty(review, u"Text Color", u"Specifies the text color", m_styleReview.m_crText);

    CExtPropertyCategory* controls = category(u"Form Controls");
    AddColorProperty(controls, u"Background Color", u"Specifies the background color", m_styleFormControls.m_crBack);
    AddBoolProperty(controls, u"Bold", u"Specifies whether to use Bold style", m_styleFormControls.m_bBold);
    AddColorProperty(controls, u"Border Color", u"Specifies the border color", m_styleFormControls.m_crBorder);
    // Radius and focus colour come from page members, unlike the other items of this category,
    // which come from m_styleFormControls.
    AddRangeProperty(controls, u"Border Radius", u"Specifies the border radius", m_nBorderRadius, 0, 99);
    AddColorProperty(controls, u"Focus Color", u"Specifies the color of the input focus outline", m_crFocus);
    AddFontSizeProperty(controls, m_styleFormControls.m_nFontSize);
    AddColorProperty(controls, u"Text Color", u"Specifies the text color", m_styleFormControls.m_crText);

    CExtPropertyCategory* navigation = category(u"Navigation");
    AddColorProperty(navigation, u"Background Color", u"Specifies the background color", m_styleNavigation.m_crBack);
    AddBoolProperty(navigation, u"Bold", u"Specifies whether to use Bold style", m_styleNavigation.m_bBold);
    AddColorProperty(navigation, u"Border Color", u"Specifies the border color", m_styleNavigation.m_crBorder);
    AddFontSizeProperty(navigation, m_styleNavigation.m_nFontSize);
    AddColorProperty(navigation, u"Text Color", u"Specifies the text color", m_styleNavigation.m_crText);

    CExtPropertyCategory* stars = category(u"Rating Stars");
    // The choices depend on the library set at this moment. A change of "Icon Library" refills
    // this item, which RefillIcons finds by the name "Icon" in the same category.
    AddComboProperty(stars, u"Icon", u"Specifies the icon for the rating", GetIconNameList(m_strIconLibrary),
                     m_strIcon);
    AddColorProperty(stars, u"Icon Color", u"Specifies the icon color", m_crIcon);
    AddColorProperty(stars, u"Icon Color - active", u"Specifies the active icon color", m_crIconActive);
    // A stored library whose folder is no longer found is not in the list, but its name still
    // appears as the cell's text.
    AddComboProperty(stars, u"Icon Library", u"Specifies the icon library", GetLibraryList(), m_strIconLibrary);
    // The upper limit is 999 here, against 99 for the other ranges.
    AddRangeProperty(stars, u"Icon Size", u"Specifies the icon size", m_nIconSize, 0, 999);
    return m_pPropertyStore;
}
