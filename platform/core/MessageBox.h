// Message boxes go to a sink: the host prints them, tests record them and choose the answer.
// Without a sink a message box is written to standard error and answered with its first button.
#pragma once
#include "core/CString.h"
#include "core/WinTypes.h"

#include <functional>

#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_ICONHAND 0x00000010L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_TYPEMASK 0x0000000FL

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

struct VmxMessageBox {
    CString text;
    CString caption;
    UINT type;
};
// Returns the button the user chose (IDOK, IDYES, ...).
using VmxMessageBoxSink = std::function<int(const VmxMessageBox&)>;
// Installs a sink (an empty one restores the default) and returns the one it replaces.
VmxMessageBoxSink VmxSetMessageBoxSink(VmxMessageBoxSink sink);

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
// The caption is the application's name (AfxGetApp()->m_pszAppName).
int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);
