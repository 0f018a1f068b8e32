/*
 * Moves the page's settings between member variables and dialog controls. Most fields pass through
 * DoDataExchange in both directions, but the character set does not: OnInitDialog turns
 * m_strCharset into a combo selection, and OnSelchangeCharset turns a selection back into the
 * string. The database type decides which store controls are visible, so ShowDatabaseControls runs
 * once the dialog is filled and again after each change of type.
 */
#include "AdvancedPage.h"

#include "CharacterSet.h"
#include "ReviewHelpers.h"
#include "PageNotify.h"

#include "ui/DataExchange.h"

IMPLEMENT_DYNCREATE(CAdvancedPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CAdvancedPage, CPropertyPage)
ON_CBN_SELCHANGE(124, OnSelchangeCharset)
ON_CBN_SELCHANGE(5036, OnSelchangeDatabaseType)
END_MESSAGE_MAP()

CAdvancedPage::CAdvancedPage()
    : CPropertyPage(IDD), m_bShowAdminLogin(0), m_bAllowUrls(0), m_nApprovalMethod(1), m_bAlwaysShowForm(0),
      m_nMaxMessageLength(0), m_nItemsPerPage(0), m_bHtml5Validation(0), m_nDatabaseType(-1), m_nBreakpoint(0),
      m_bIpBanning(0)
{
}

BOOL CAdvancedPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return SettingsPageNotify(*this, wParam, lParam, result);
}

void CAdvancedPage::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, 124, m_comboCharset);
    DDX_Check(dx, 5020, m_bShowAdminLogin);
    DDX_Check(dx, 5022, m_bAllowUrls);
    DDX_Text(dx, 5024, m_strDatabaseFile);
    DDX_Text(dx, 5021, m_strAdminPassword);
    DDX_Text(dx, 5026, m_strDateFormat);
    DDX_Text(dx, 5027, m_strScriptName);
    DDX_CBIndex(dx, 5031, m_nApprovalMethod);
    DDX_Check(dx, 5034, m_bAlwaysShowForm);
    DDX_Text(dx, 5028, m_nMaxMessageLength);
    DDX_Text(dx, 5035, m_nItemsPerPage);
    DDX_Check(dx, 5044, m_bHtml5Validation);
    DDX_CBIndex(dx, 5036, m_nDatabaseType);
    DDX_Text(dx, 5046, m_strMySqlDatabase);
    DDX_Text(dx, 5048, m_strMySqlPassword);
    DDX_Text(dx, 5045, m_strMySqlServer);
    DDX_Text(dx, 5047, m_strMySqlUser);
    DDX_Text(dx, 5041, m_nBreakpoint);
    DDX_Check(dx, 5050, m_bIpBanning);
    DDX_Text(dx, 5049, m_strMySqlTable);
}

BOOL CAdvancedPage::OnInitDialog()
{
    // The base call runs the exchange that attaches m_comboCharset, so it has to come before the
    // first AddString.
    CPropertyPage::OnInitDialog();
    CCharacterSet charsets;
    m_comboCharset.AddString(u"(None)");
    for (int i = 0; i < charsets.GetCount(); ++i)
        m_comboCharset.AddString(charsets.GetName(i));
    // Item 0 is "(None)", so the character set at i sits at item i + 1: a match at i = 2 selects
    // item 3. Without a match, 0 stays.
    int selected = 0;
    for (int i = 0; i < charsets.GetCount(); ++i)
        if (charsets.GetCharset(i) == m_strCharset)
            selected = i + 1;
    m_comboCharset.SetCurSel(selected);
    ShowDatabaseControls();
    return TRUE;
}

void CAdvancedPage::ShowDatabaseControls()
{
    // Type 0 shows the first list and type 1 the second; with the constructor's -1 both stay
    // hidden.
    static const int kFileRow[] = {5018, 5024};
    static const int kMySqlRows[] = {5037, 5038, 5039, 5040, 5042, 5045, 5046, 5047, 5048, 5049};
    for (int id : kFileRow)
        GetDlgItem(id)->ShowWindow(m_nDatabaseType == 0 ? SW_SHOW : SW_HIDE);
    for (int id : kMySqlRows)
        GetDlgItem(id)->ShowWindow(m_nDatabaseType == 1 ? SW_SHOW : SW_HIDE);
}

void CAdvancedPage::OnSelchangeCharset()
{
    int selected = m_comboCharset.GetCurSel();
    // A negative index means no selection and leaves m_strCharset as it was.
    if (selected == 0) {
        m_strCharset.Empty();
    } else if (selected > 0) {
        CString name;
        m_comboCharset.GetLBText(selected, name);
        m_strCharset = GetTextInParentheses(name);
    }
}

void CAdvancedPage::OnSelchangeDatabaseType()
{
    // Brings the new index into m_nDatabaseType, which ShowDatabaseControls reads.
    UpdateData(TRUE);
    ShowDatabaseControls();
}
