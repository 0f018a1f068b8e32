// The shell: ShellExecuteW goes to a sink (the host prints the request, tests record it), and
// SHGetFolderPathW knows the fonts folder (core/FontsStore.h). The platform provides
// "SHFolder.dll" as a system module whose export SHGetFolderPathW is the function below.
#pragma once
#include "core/CString.h"
#include "core/WinTypes.h"

#include <functional>

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOW 5

#define CSIDL_FONTS 0x0014
#define SHGFP_TYPE_CURRENT 0

struct VmxShellRequest {
    CString verb;
    CString file;
    CString parameters;
    CString directory;
    int show;
};
// TRUE when the request was carried out.
using VmxShellSink = std::function<BOOL(const VmxShellRequest&)>;
// Installs a sink (an empty one restores the default, which writes the request to standard
// error and reports success) and returns the one it replaces.
VmxShellSink VmxSetShellSink(VmxShellSink sink);

// A value above 32 on success, as Windows answers; 2 (file not found) when the sink refuses.
HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int show);

// Fills `path` (MAX_PATH characters) with the folder; E_INVALIDARG for a folder the platform
// does not model, E_FAIL when the folder cannot be made.
HRESULT SHGetFolderPathW(HWND owner, int csidl, HANDLE token, DWORD flags, LPWSTR path);
