// The settings page: its exchange, its initial lists and the handlers of its lists.
#include "SettingsPage.h"

#include "Helpers.h"
#include "IconFontMap.h"
#include "IconTables.h"
#include "VellumoExtension.h"
#include "core/FileFind.h"
#include "ui/DataExchange.h"

#include <cwchar>

IMPLEMENT_DYNCREATE(CSettingsPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CSettingsPage, CPropertyPage)
ON_CBN_SELCHANGE(276, OnSelchangeIconLibrary)
ON_CBN_SELCHANGE(277, OnSelchangeIconName)
ON_CBN_SELCHANGE(5043, OnSelchangeFont)
ON_CBN_SELCHANGE(282, OnSelchangeFontSize)
ON_CBN_SELCHANGE(5036, OnSelchangeDatabaseType)
END_MESSAGE_MAP()

namespace {

const int kFontSizes[] = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15,  16,  18,  20,  22,  24,  26,  28, 32,
                          36, 40, 48, 56, 64, 72, 80, 88, 96, 104, 112, 120, 128, 136, 144, 152, 160};

// Loading selects the first item that begins with the text; saving takes the selected item's
// text. A list without a selection could not show the text it was given (a library that the
// disabled list does not hold), and a person cannot clear a drop-down list's selection: saving
// then keeps the text, so OK without a change writes back what came in.
void DDX_CBString(CDataExchange* dx, int id, CString& value)
{
    HWND combo = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        int index = int(SendMessageW(combo, CB_GETCURSEL, 0, 0));
        if (index >= 0) {
            CComboBox* box = static_cast<CComboBox*>(CWnd::FromHandle(combo));
            box->GetLBText(index, value);
        }
    } else {
        SendMessageW(combo, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(value.GetString()));
    }
}

// Searches from item 1 on and tries item 0 last, as a search "after item 0" does.
int FindExactFromSecond(CComboBox& combo, const CString& text)
{
    return combo.FindStringExact(0, text);
}

} // namespace

CSettingsPage::CSettingsPage() : CPropertyPage(32691) {}

void CSettingsPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, 5073, m_spinBarHeight);
    DDX_Control(pDX, 5071, m_spinRowSpacing);
    DDX_Control(pDX, 5069, m_spinHorzSpacing);
    DDX_Control(pDX, 5067, m_spinIconMargin);
    DDX_Control(pDX, 5066, m_spinIconSize);
    DDX_CBString(pDX, 276, m_strIconLibrary);
    DDX_Control(pDX, 282, m_comboFontSize);
    DDX_Control(pDX, 5043, m_comboFont);
    DDX_Control(pDX, 276, m_comboIconLibrary);
    DDX_Control(pDX, 277, m_comboIcon);
    DDX_Control(pDX, 5065, m_spinPadding);
    DDX_Control(pDX, 159, m_btnIconActive);
    DDX_Control(pDX, 155, m_btnIcon);
    DDX_Control(pDX, 151, m_btnText);
    DDX_Text(pDX, 5062, m_nPadding);
    DDX_Check(pDX, 5038, m_bBold);
    DDX_Check(pDX, 5039, m_bItalic);
    DDX_Text(pDX, 5063, m_nIconSize);
    DDX_Text(pDX, 5024, m_strStarsText);
    DDX_Text(pDX, 5022, m_strStarText);
    DDX_Text(pDX, 5064, m_nIconMargin);
    DDX_Text(pDX, 5068, m_nHorzSpacing);
    DDX_Text(pDX, 5070, m_nRowSpacing);
    DDX_CBIndex(pDX, 5036, m_nDatabaseType);
    DDX_Text(pDX, 5046, m_strMySqlDatabase);
    DDX_Text(pDX, 5048, m_strMySqlPassword);
    DDX_Text(pDX, 5045, m_strMySqlServer);
    DDX_Text(pDX, 5047, m_strMySqlUser);
    DDX_Text(pDX, 5025, m_strDatabaseFile);
    DDX_Text(pDX, 5072, m_nBarHeight);
    DDX_Text(pDX, 5049, m_strMySqlTable);
    DDX_ColorPicker(pDX, 155, m_crIcon);
    DDX_ColorPicker(pDX, 159, m_crIconActive);
    DDX_ColorPicker(pDX, 151, m_crText);
}

BOOL CSettingsPage::OnInitDialog()
{
    CString library = m_strIconLibrary;
    CPropertyPage::OnInitDialog();

    m_spinPadding.SetRange32(0, 99);
    m_spinIconSize.SetRange32(0, 999);
    m_spinIconMargin.SetRange32(0, 99);
    m_spinHorzSpacing.SetRange32(0, 99);
    m_spinRowSpacing.SetRange32(0, 99);
    m_spinBarHeight.SetRange32(0, 999);

    if (m_comboFont.SelectString(-1, m_strFontName) == CB_ERR)
        m_comboFont.SelectString(0, u"Arial");

    for (int size : kFontSizes) {
        CString text;
        text.Format(u"%d", size);
        int index = m_comboFontSize.AddString(text);
        if (size == m_nFontSize)
            m_comboFontSize.SetCurSel(index);
    }

    if (!m_strFontLibraryFolder.IsEmpty()) {
        CFileFind finder;
        for (BOOL more = finder.FindFile(m_strFontLibraryFolder + u"*.*"); more;) {
            more = finder.FindNextFile();
            if (!finder.IsDirectory() || finder.IsDots())
                continue;
            CString title = finder.GetFileTitle();
            if (!title.IsEmpty() && title[0] != u'_')
                m_comboIconLibrary.AddString(title);
        }
        int index = FindExactFromSecond(m_comboIconLibrary, library);
        m_comboIconLibrary.SetCurSel(index == CB_ERR ? 0 : index);
    } else {
        m_comboIconLibrary.EnableWindow(FALSE);
    }

    ApplyDatabaseRule();
    FillIconNames();
    return TRUE;
}

void CSettingsPage::FillIconNames()
{
    m_comboIcon.SetItemHeight(-1, UINT(m_comboIconLibrary.GetItemHeight(-1)));
    m_comboIcon.SetRedraw(FALSE);
    m_comboIcon.m_strIconLibrary = m_strIconLibrary;
    m_comboIcon.m_strFontLibraryFolder = m_strFontLibraryFolder;
    m_comboIcon.AddString(u"(none)");
    if (IsFontAwesome(m_strIconLibrary)) {
        for (int i = 0; i < kFontAwesomeIconCount; ++i)
            m_comboIcon.AddString(g_fontAwesomeIcons[i].name);
    } else if (IsMaterialIcons(m_strIconLibrary)) {
        for (int i = 0; i < kMaterialIconCount; ++i)
            m_comboIcon.AddString(g_materialIcons[i].name);
    } else {
        CVellumoExtension lookup;
        lookup.m_strFontLibraryFolder = m_strFontLibraryFolder;
        CStringArray rows;
        lookup.GetIconFontMap(m_strIconLibrary, rows);
        for (int i = 0; i < rows.GetSize(); ++i)
            m_comboIcon.AddString(ExtractSubString(rows[i], 0, u'|'));
    }
    m_comboIcon.SetRedraw(TRUE);
    if (m_comboIcon.SelectString(0, m_strIcon) == CB_ERR)
        m_comboIcon.SetCurSel(0);
}

void CSettingsPage::ApplyDatabaseRule()
{
    const int fileControls[] = {5018, 5025};
    const int mySqlControls[] = {5037, 5045, 5040, 5046, 5044, 5049, 5041, 5047, 5042, 5048};
    for (int id : fileControls)
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(m_nDatabaseType == 0 ? SW_SHOW : SW_HIDE);
    for (int id : mySqlControls)
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(m_nDatabaseType == 1 ? SW_SHOW : SW_HIDE);
}

void CSettingsPage::OnSelchangeIconLibrary()
{
    UpdateData(TRUE);
    m_comboIcon.ResetContent();
    FillIconNames();
}

void CSettingsPage::OnSelchangeIconName()
{
    int index = m_comboIcon.GetCurSel();
    if (index <= 0)
        m_strIcon.Empty();
    else
        m_comboIcon.GetLBText(index, m_strIcon);
}

void CSettingsPage::OnSelchangeFont()
{
    int index = m_comboFont.GetCurSel();
    if (index >= 0)
        m_comboFont.GetLBText(index, m_strFontName);
}

void CSettingsPage::OnSelchangeFontSize()
{
    int index = m_comboFontSize.GetCurSel();
    if (index < 0)
        return;
    CString text;
    m_comboFontSize.GetLBText(index, text);
    VmxScanInt(text, m_nFontSize);
}

void CSettingsPage::OnSelchangeDatabaseType()
{
    UpdateData(TRUE);
    ApplyDatabaseRule();
}

BOOL CSettingsPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->code == PSN_HELP)
        OpenHelpFile();
    return CPropertyPage::OnNotify(wParam, lParam, result);
}
