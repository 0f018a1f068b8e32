// CPropertiesDlg: the "Text" page of the settings sheet, the 21 visitor-facing texts of the
// review page, each in its own edit box.
#pragma once
#include "ui/PropertySheet.h"

class CPropertiesDlg : public CPropertyPage {
    DECLARE_MESSAGE_MAP()
public:
    enum { IDD = 32686 };
    CPropertiesDlg();

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strNameLabel;
    CString m_strTitleLabel;
    CString m_strCommentLabel;
    CString m_strSubmitText;
    CString m_strCaptchaLabel;
    CString m_strSuccessMessage;
    CString m_strApprovalMessage;
    CString m_strNoPostsMessage;
    CString m_strHeading;
    CString m_strBannedMessage;
    CString m_strPostReviewText;
    CString m_strNextText;
    CString m_strPrevText;
    CString m_strAdminLoginText;
    CString m_strBrand;
    CString m_strNameHint;
    CString m_strTitleHint;
    CString m_strCommentHint;
    CString m_strHomeText;
    CString m_strRatingLabel;
    CString m_strAgreeText;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
