// Windows file-system calls over POSIX, and the path splitter. Paths are POSIX paths in UTF-16;
// where a path is split, "\" and "/" both separate its levels.
#pragma once
#include "core/CString.h"
#include "core/WinTypes.h"

#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_NORMAL 0x00000080

// Non-zero when the directory was created now; zero (last error ERROR_ALREADY_EXISTS) when it
// exists, or zero with another last error when it cannot be made. The attributes are ignored.
BOOL CreateDirectoryW(LPCWSTR path, void* securityAttributes);
BOOL RemoveDirectoryW(LPCWSTR path);
// Copies the bytes (and permission bits) of a file, replacing the target unless failIfExists.
BOOL CopyFileW(LPCWSTR existingFile, LPCWSTR newFile, BOOL failIfExists);
BOOL DeleteFileW(LPCWSTR path);
DWORD GetFileAttributesW(LPCWSTR path);
// The temporary folder ($TMPDIR or /tmp) with a trailing "/"; the length written, or the size
// needed (terminator included) when the buffer is too small.
DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer);

// The extension of the path's last level from its last "." (the dot included); points at the
// terminator when there is none.
LPCWSTR PathFindExtensionW(LPCWSTR path);
// The path's last level.
LPCWSTR PathFindFileNameW(LPCWSTR path);

// The class library's path splitter: drive ("X:"), folder (up to and with the last separator),
// file name, and extension (from the file name's last ".", dot included). Outputs may be null.
void VmxSplitPath(const CString& path, CString* drive, CString* dir, CString* fname, CString* ext);
// Buffer form of the splitter; a part that does not fit gives ERANGE and empty outputs.
int _wsplitpath_s(LPCWSTR path, LPWSTR drive, size_t driveSize, LPWSTR dir, size_t dirSize, LPWSTR fname,
                  size_t fnameSize, LPWSTR ext, size_t extSize);
