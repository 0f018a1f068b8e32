// CWebFormMailEngineDlg: the "Email" page of the settings sheet: the notification mail and the
// engine that sends it, with the SMTP controls enabled only for SMTP.
#pragma once
#include "ui/PropertySheet.h"

class CWebFormMailEngineDlg : public CPropertyPage {
    DECLARE_DYNCREATE(CWebFormMailEngineDlg)
    DECLARE_MESSAGE_MAP()
public:
    enum { IDD = 32689 };
    CWebFormMailEngineDlg();

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnInitDialog() override;
    // Enables the SMTP controls for the engine and authentication in the members.
    void UpdateControls();

    int m_nMailEngine;
    int m_bSmtpAuth;
    CString m_strSmtpHost;
    CString m_strSmtpPassword;
    CString m_strSmtpPort;
    CString m_strSmtpUser;
    int m_nSmtpEncryption;
    int m_bEmailNotify;
    CString m_strMailBody;
    CString m_strMailTo;
    CString m_strMailSubject;
    CString m_strMailFrom;
    int m_bIncludeMessage;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnChange();
};
