// Dialog data exchange.
#include "ui/DataExchange.h"

#include "core/MessageBox.h"
#include "core/Object.h"

#include <climits>

// Moves values between a dialog's controls and its members, in the direction m_bSaveAndValidate
// gives: true reads the controls, false fills them. Each DDX function first looks its control up
// through PrepareCtrl or PrepareEditCtrl, which also record it in the CDataExchange as the last
// one touched. Fail depends on that record to put the focus back, then ends the whole exchange by
// throwing, so the fields after a bad one are not read.
IMPLEMENT_DYNAMIC(CUserException, CException)
CUserException::~CUserException() = default;

void AfxThrowUserException()
{
    throw new CUserException;
}

const char16_t* const kVmxParseIntMessage = u"Please enter an integer.";

HWND CDataExchange::PrepareCtrl(int id)
{
    HWND control = GetDlgItem(m_pDlgWnd->m_hWnd, id);
    if (!control)
        AfxThrowNotSupportedException(); // the template lacks a control the page exchanges
    m_idLastControl = control;
    // Cleared for each control, so that a failure on a check box after an edit does not send it
    // EM_SETSEL.
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND control = PrepareCtrl(id);
    // Has to come after PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_idLastControl) {
        SetFocus(m_idLastControl);
        if (m_bEditLastControl)
            SendMessageW(m_idLastControl, EM_SETSEL, 0, LPARAM(-1));
    }
    AfxThrowUserException();
}

void AfxSetWindowText(HWND hwnd, LPCWSTR text)
{
    if (VmxWindowText(hwnd) != CString(text))
        SetWindowTextW(hwnd, text);
}

bool VmxScanInt(const CString& text, int& value)
{
    const std::u16string& s = text.str();
    size_t i = 0;
    auto blank = [&](size_t k) { return k < s.size() && (s[k] == u' ' || s[k] == u'\t'); };
    while (blank(i))
        ++i;
    // The first character after the blanks, sign included: "0" passes the zero test below, while
    // "-0", "abc" and an empty text do not.
    char16_t first = i < s.size() ? s[i] : 0;
    size_t j = i;
    bool negative = false;
    if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
        negative = s[j++] == u'-';
    long long v = 0;
    size_t digits = j;
    while (j < s.size() && s[j] >= u'0' && s[j] <= u'9') {
        v = v * 10 + (s[j] - u'0');
        // Holding the value at 2^32 keeps a long run of digits from overflowing, yet leaves it
        // beyond the int range, so 99999999999 still ends as INT_MAX.
        if (v > 1LL << 32)
            v = 1LL << 32;
        ++j;
    }
    if (j == digits)
        j = i; // no digits: nothing was read
    v = negative ? -v : v;
    v = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : v;
    if (v == 0 && first != u'0')
        return false;
    while (blank(j))
        ++j;
    if (j != s.size())
        return false;
    value = int(v);
    return true;
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = VmxWindowText(control);
    else
        AfxSetWindowText(control, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        int read = 0;
        if (!VmxScanInt(VmxWindowText(control), read)) {
            AfxMessageBox(kVmxParseIntMessage, MB_OK | MB_ICONEXCLAMATION);
            dx->Fail();
        }
        // Reached only after a good read, since Fail throws; the member keeps its old value
        // otherwise.
        value = read;
    } else {
        CString text;
        text.Format(u"%d", value);
        AfxSetWindowText(control, text);
    }
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = int(SendMessageW(control, BM_GETCHECK, 0, 0));
    else
        SendMessageW(control, BM_SETCHECK, WPARAM(value), 0);
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index)
{
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        index = int(SendMessageW(control, CB_GETCURSEL, 0, 0));
    else
        SendMessageW(control, CB_SETCURSEL, WPARAM(index), 0);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // An exchange runs many times over a dialog's life, but the window is subclassed only the
    // first time.
    if (control.m_hWnd)
        return;
    HWND window = dx->PrepareCtrl(id);
    if (!control.SubclassWindow(window))
        AfxThrowNotSupportedException();
}
