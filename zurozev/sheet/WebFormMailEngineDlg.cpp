/*
 * Moves the mail settings between public members and the page's controls, and greys out the SMTP
 * fields that the chosen engine does not use. The enabling logic reads only the members, so they
 * must be refreshed from the controls before it runs.
 */
#include "WebFormMailEngineDlg.h"

#include "PageNotify.h"

#include "ui/DataExchange.h"

IMPLEMENT_DYNCREATE(CWebFormMailEngineDlg, CPropertyPage)

BEGIN_MESSAGE_MAP(CWebFormMailEngineDlg, CPropertyPage)
ON_CBN_SELCHANGE(1373, OnChange)
ON_BN_CLICKED(1372, OnChange)
END_MESSAGE_MAP()

CWebFormMailEngineDlg::CWebFormMailEngineDlg()
    : CPropertyPage(IDD), m_nMailEngine(0), m_bSmtpAuth(0), m_nSmtpEncryption(-1), m_bEmailNotify(0),
      m_bIncludeMessage(0)
{
}

BOOL CWebFormMailEngineDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return SettingsPageNotify(*this, wParam, lParam, result);
}

void CWebFormMailEngineDlg::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_CBIndex(dx, 1373, m_nMailEngine);
    DDX_Check(dx, 1372, m_bSmtpAuth);
    DDX_Text(dx, 1375, m_strSmtpHost);
    DDX_Text(dx, 1378, m_strSmtpPassword);
    DDX_Text(dx, 1376, m_strSmtpPort);
    DDX_Text(dx, 1377, m_strSmtpUser);
    // An index of -1, the constructor's initial value, means no selection in the combo box.
    DDX_CBIndex(dx, 1374, m_nSmtpEncryption);
    DDX_Check(dx, 5023, m_bEmailNotify);
    DDX_Text(dx, 5030, m_strMailBody);
    DDX_Text(dx, 5015, m_strMailTo);
    DDX_Text(dx, 5011, m_strMailSubject);
    DDX_Text(dx, 5016, m_strMailFrom);
    DDX_Check(dx, 5029, m_bIncludeMessage);
}

BOOL CWebFormMailEngineDlg::OnInitDialog()
{
    // The base call creates the control state from the members, so it comes first.
    CPropertyPage::OnInitDialog();
    UpdateControls();
    return TRUE;
}

void CWebFormMailEngineDlg::OnChange()
{
    // Without this transfer, UpdateControls would act on the previous engine and checkbox values.
    UpdateData(TRUE);
    UpdateControls();
}

void CWebFormMailEngineDlg::UpdateControls()
{
    bool smtp = m_nMailEngine == 4;
    // With engine 4 and authentication unchecked, host and port are enabled but user and password
    // stay disabled.
    bool auth = smtp && m_bSmtpAuth;
    GetDlgItem(1372)->EnableWindow(smtp);
    GetDlgItem(1375)->EnableWindow(smtp);
    GetDlgItem(1378)->EnableWindow(auth);
    GetDlgItem(1374)->EnableWindow(smtp);
    GetDlgItem(1377)->EnableWindow(auth);
    GetDlgItem(1376)->EnableWindow(smtp);
}
