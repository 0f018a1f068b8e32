// Downloading an address into a file, as URLDownloadToFileW does (libcurl): http and https,
// redirects followed, bounded in time and size: 5 s to connect, a transfer slower than 1 KiB/s
// for 5 s is given up, 60 s in all, 64 MiB at most. The file appears only when the whole body
// came with a success status; a failed download leaves no file and keeps one that was there.
#pragma once
#include "core/WinTypes.h"

#define INET_E_RESOURCE_NOT_FOUND ((HRESULT)0x800C0005)
#define INET_E_DOWNLOAD_FAILURE ((HRESULT)0x800C0008)
#define INET_E_UNKNOWN_PROTOCOL ((HRESULT)0x800C000D)

struct IUnknown;
struct IBindStatusCallback;

// S_OK; E_INVALIDARG for a null address or file; INET_E_UNKNOWN_PROTOCOL for a scheme other
// than http and https; INET_E_RESOURCE_NOT_FOUND when the server cannot be reached;
// INET_E_DOWNLOAD_FAILURE for an error status, a cut transfer, a body over 64 MiB, or a file
// that cannot be written. The caller and the callback are not used.
HRESULT URLDownloadToFileW(IUnknown* caller, LPCWSTR url, LPCWSTR fileName, DWORD reserved,
                           IBindStatusCallback* callback);
