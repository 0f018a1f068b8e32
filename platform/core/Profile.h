// The application object and its profile: named values in sections that the plug-ins read
// with GetProfileInt/GetProfileString. The store lives in memory for the life of the process;
// the host (or a test) fills it with WriteProfileInt/WriteProfileString. Section and entry
// names match without regard to letter case.
#pragma once
#include "core/CString.h"
#include "core/Object.h"

class CWinApp : public CObject {
public:
    CWinApp();
    ~CWinApp() override;

    UINT GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue);
    CString GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue = nullptr);
    BOOL WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value);
    // A null value removes the entry.
    BOOL WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value);

    // The application's name, used as the caption of message boxes: the program's file name
    // unless the host sets another.
    LPCWSTR m_pszAppName;

private:
    CString m_strAppName;
};

// The process's one application object.
CWinApp* AfxGetApp();
