// CSettingsPage: Verdicta's one settings page (template 32691): texts, font and colours of the
// rating summary, its icon library and icon, and the review store. It works on copies of the
// object's settings that Properties moves in and, on OK, back.
#pragma once
#include "ColorPicker.h"
#include "FontCombobox.h"
#include "IconCombobox.h"
#include "ui/PropertySheet.h"

class CSettingsPage : public CPropertyPage {
    DECLARE_DYNCREATE(CSettingsPage)
    DECLARE_MESSAGE_MAP()
public:
    CSettingsPage();

    CString m_strFontName;
    int m_nFontSize = 0;
    COLORREF m_crIcon = 0;
    COLORREF m_crIconActive = 0;
    COLORREF m_crText = 0;
    CString m_strFontLibraryFolder;
    CString m_strIcon;
    CSpinButtonCtrl m_spinBarHeight;
    CSpinButtonCtrl m_spinRowSpacing;
    CSpinButtonCtrl m_spinHorzSpacing;
    CSpinButtonCtrl m_spinIconMargin;
    CSpinButtonCtrl m_spinIconSize;
    CString m_strIconLibrary;
    CComboBox m_comboFontSize;
    CFontCombobox m_comboFont;
    CComboBox m_comboIconLibrary;
    CIconCombobox m_comboIcon;
    CSpinButtonCtrl m_spinPadding;
    CColorPicker m_btnIconActive{kStyle};
    CColorPicker m_btnIcon{kStyle};
    CColorPicker m_btnText{kStyle};
    int m_nPadding = 0;
    BOOL m_bBold = 0;
    BOOL m_bItalic = 0;
    int m_nIconSize = 0;
    CString m_strStarsText;
    CString m_strStarText;
    int m_nIconMargin = 0;
    int m_nHorzSpacing = 0;
    int m_nRowSpacing = 0;
    int m_nDatabaseType = -1;
    CString m_strMySqlDatabase;
    CString m_strMySqlPassword;
    CString m_strMySqlServer;
    CString m_strMySqlUser;
    CString m_strDatabaseFile;
    int m_nBarHeight = 0;
    CString m_strMySqlTable;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

protected:
    void OnSelchangeIconLibrary();
    void OnSelchangeIconName();
    void OnSelchangeFont();
    void OnSelchangeFontSize();
    void OnSelchangeDatabaseType();

private:
    // The popup's scaled cells and the module binding of the visual styles.
    static constexpr ColorPickerStyle kStyle{ColorCellRule::Scaled, ColorPickerThemeKind::ModuleBinding};
    void FillIconNames();
    void ApplyDatabaseRule();
};
