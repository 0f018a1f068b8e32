// CStyleExPage: the "Style" page of the settings sheet. One property grid shows the store
// "Extension" (eight categories, 41 items) built from the page members when the page is first
// shown; every change or reset in the grid is written back into the members at once.
#pragma once
#include "FontStyle.h"
#include "sheet/PropertyGridCtrl.h"

#include "gdi/FontEnumeration.h"
#include "grid/GridCellComboBox.h"
#include "ui/PropertySheet.h"

struct StyleItem;

class CStyleExPage : public CPropertyPage {
    DECLARE_DYNCREATE(CStyleExPage)
    DECLARE_MESSAGE_MAP()
public:
    enum { IDD = 32684 };
    CStyleExPage();
    ~CStyleExPage() override;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnInitDialog() override;

    // The store, built on the first call.
    CExtPropertyStore* CreatePropertyStore();
    // The entry of WM_PROPERTY_CHANGED: 1 when ApplyPropertyValue returns true.
    LRESULT OnPropertyChanged(WPARAM wParam, LPARAM lParam);
    // Stores the value's current cell into the member its item shows; true only for "Full
    // Width" and "Full Height".
    bool ApplyPropertyValue(CExtPropertyValue* value);

    // Names of the icons of a library joined by "|" (the built-in tables, else the icon map
    // of the library installed under m_strFontLibraryFolder).
    CString GetIconNameList(const CString& library) const;
    // "Font Awesome", then the sub-folders of m_strFontLibraryFolder that are libraries.
    CString GetLibraryList() const;
    static int EnumFontProc(const LOGFONTW* lf, const TEXTMETRICW* tm, DWORD fontType, LPARAM cell);

    int m_bTransparent;
    CString m_strBackgroundImage;
    COLORREF m_crBackground;
    COLORREF m_crFocus;
    int m_nTitleAlign;
    COLORREF m_crBorder;
    int m_nBorderWidth;
    CFontStyle m_styleFormTitle;
    CFontStyle m_styleReview;
    CFontStyle m_styleReviewHeader;
    CFontStyle m_styleFormControls;
    CFontStyle m_styleNavigation;
    CFontStyle m_styleButton;
    int m_nSpacing;
    CString m_strIcon;
    int m_nIconSize;
    COLORREF m_crIcon;
    COLORREF m_crIconActive;
    CString m_strIconLibrary;
    CString m_strFontLibraryFolder;
    CString m_strFontAwesomeFolder;
    int m_nBorderRadius;
    int m_nDisplayMode;
    int m_bFullHeight;
    CExtPropertyStore* m_pPropertyStore;
    CPropertyGridCtrl m_wndPropertyGrid;

protected:
    void DoDataExchange(CDataExchange* dx) override;

    void AddBoolProperty(CExtPropertyCategory* category, LPCWSTR name, LPCWSTR description, int state);
    void AddColorProperty(CExtPropertyCategory* category, LPCWSTR name, LPCWSTR description, COLORREF color);
    void AddRangeProperty(CExtPropertyCategory* category, LPCWSTR name, LPCWSTR description, int value, int min,
                          int max);
    void AddComboProperty(CExtPropertyCategory* category, LPCWSTR name, LPCWSTR description, const CString& list,
                          const CString& selected);
    void AddFontFamilyProperty(CExtPropertyCategory* category, LPCWSTR name, LPCWSTR description, const CString& face);
    void AddFontSizeProperty(CExtPropertyCategory* category, LPCWSTR name, LPCWSTR description, int size);

private:
    // Creates a value with a reset cell of `cls`, lets `fill` set the reset cell, copies it to
    // the current cell, sets the description and appends the value to the category.
    template <typename Cell, typename Fill>
    void AddValue(CExtPropertyCategory* category, LPCWSTR name, LPCWSTR description, Fill fill);
    // Appends one item of the table to the category through the add operation of its cell.
    void AddStyleItem(CExtPropertyCategory* category, const StyleItem& item);
    // The "Icon" refill after an "Icon Library" change.
    void RefillIcons(CExtPropertyValue& libraryValue);
};

// Fills a combo cell with the "|"-separated fields of `list` (item data 0) and selects the
// entry equal to `selected` ignoring case, or shows `selected` as the cell's text.
void FillComboFromList(CExtGridCellComboBox& cell, const CString& list, const CString& selected);
