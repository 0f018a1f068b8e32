// Dialog data exchange: moving members into a dialog's controls and back. Reading an integer
// box whose text is not an integer shows the class library's message, puts the focus back on
// the box with its text selected, and stops the exchange (CUserException, caught by UpdateData).
#pragma once
#include "core/Exception.h"
#include "ui/Wnd.h"

class VMX_EXPORT CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
public:
    ~CUserException() override;
};
[[noreturn]] void AfxThrowUserException();

// The class library's message for an integer box that holds no integer.
extern const char16_t* const kVmxParseIntMessage;

class VMX_EXPORT CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_idLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;

    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Focus back on the last control (an edit's text selected) and stop the exchange.
    [[noreturn]] void Fail();
};

void VMX_EXPORT DDX_Text(CDataExchange* dx, int id, CString& value);
void VMX_EXPORT DDX_Text(CDataExchange* dx, int id, int& value);
void VMX_EXPORT DDX_Check(CDataExchange* dx, int id, int& value);
void VMX_EXPORT DDX_CBIndex(CDataExchange* dx, int id, int& index);
void VMX_EXPORT DDX_Control(CDataExchange* dx, int id, CWnd& control);

// Sets a window's text only when it differs, so an unchanged exchange notifies nobody.
void VMX_EXPORT AfxSetWindowText(HWND hwnd, LPCWSTR text);
// The class library's integer reading: blanks around an optional sign and digits, nothing else;
// a result of 0 counts only when the text starts with '0'. Out-of-range values saturate.
bool VmxScanInt(const CString& text, int& value);
