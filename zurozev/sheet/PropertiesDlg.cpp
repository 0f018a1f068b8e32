/*
 * Moves the page's texts between its edit boxes and its string members. DoDataExchange does the
 * work in both directions, with the direction set by the exchange object; the other overrides pass
 * straight on to the base page or the shared notification handler.
 */
#include "PropertiesDlg.h"

#include "PageNotify.h"

#include "ui/DataExchange.h"

BEGIN_MESSAGE_MAP(CPropertiesDlg, CPropertyPage)
END_MESSAGE_MAP()

CPropertiesDlg::CPropertiesDlg() : CPropertyPage(IDD) {}

BOOL CPropertiesDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return SettingsPageNotify(*this, wParam, lParam, result);
}

void CPropertiesDlg::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    // Each line ties one control ID to one member. The IDs are not in sequence here, so a new text
    // needs the ID from the dialog template, not the next number.
    DDX_Text(dx, 5010, m_strNameLabel);
    DDX_Text(dx, 5015, m_strTitleLabel);
    DDX_Text(dx, 5017, m_strCommentLabel);
    DDX_Text(dx, 5018, m_strSubmitText);
    DDX_Text(dx, 5028, m_strCaptchaLabel);
    DDX_Text(dx, 5030, m_strSuccessMessage);
    DDX_Text(dx, 5032, m_strApprovalMessage);
    DDX_Text(dx, 5035, m_strNoPostsMessage);
    DDX_Text(dx, 5033, m_strHeading);
    DDX_Text(dx, 5034, m_strBannedMessage);
    DDX_Text(dx, 5038, m_strPostReviewText);
    DDX_Text(dx, 5039, m_strNextText);
    DDX_Text(dx, 5036, m_strPrevText);
    DDX_Text(dx, 5037, m_strAdminLoginText);
    DDX_Text(dx, 5040, m_strBrand);
    DDX_Text(dx, 5042, m_strNameHint);
    DDX_Text(dx, 5043, m_strTitleHint);
    DDX_Text(dx, 5044, m_strCommentHint);
    DDX_Text(dx, 5041, m_strHomeText);
    DDX_Text(dx, 5045, m_strRatingLabel);
    DDX_Text(dx, 5046, m_strAgreeText);
}

BOOL CPropertiesDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    return TRUE;
}

void CPropertiesDlg::OnOK()
{
    CPropertyPage::OnOK();
}
