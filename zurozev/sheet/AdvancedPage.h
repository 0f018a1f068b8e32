// CAdvancedPage: the "Options" page of the settings sheet: administrator, page settings with the
// character set, and the review store (text file or MySQL table).
#pragma once
#include "ui/PropertySheet.h"

class CAdvancedPage : public CPropertyPage {
    DECLARE_DYNCREATE(CAdvancedPage)
    DECLARE_MESSAGE_MAP()
public:
    enum { IDD = 32687 };
    CAdvancedPage();

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnInitDialog() override;

    CString m_strCharset;
    CComboBox m_comboCharset;
    int m_bShowAdminLogin;
    int m_bAllowUrls;
    CString m_strDatabaseFile;
    CString m_strAdminPassword;
    CString m_strDateFormat;
    CString m_strScriptName;
    int m_nApprovalMethod;
    int m_bAlwaysShowForm;
    int m_nMaxMessageLength;
    int m_nItemsPerPage;
    int m_bHtml5Validation;
    int m_nDatabaseType;
    CString m_strMySqlDatabase;
    CString m_strMySqlPassword;
    CString m_strMySqlServer;
    CString m_strMySqlUser;
    int m_nBreakpoint;
    int m_bIpBanning;
    CString m_strMySqlTable;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnSelchangeCharset();
    void OnSelchangeDatabaseType();
    // Shows the rows of the store that m_nDatabaseType names and hides the others.
    void ShowDatabaseControls();
};
