// The registry, as far as the plug-ins read it: the one key that lists the installed fonts,
// backed by the fonts settings file (see core/FontsStore.h). Every other key is not found.
#pragma once
#include "core/LastError.h"
#include "core/WinTypes.h"

using REGSAM = DWORD;
using PHKEY = HKEY*;
using LPDWORD = DWORD*;
using LPBYTE = BYTE*;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002)
#define HKEY_USERS ((HKEY)(ULONG_PTR)0x80000003)

#define KEY_QUERY_VALUE 0x0001
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_READ 0x20019
#define REG_NONE 0
#define REG_SZ 1

// ERROR_SUCCESS, or ERROR_FILE_NOT_FOUND for any key but the fonts key.
LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result);
// Value `index` of the key: its name (nameLength in characters, without the terminator on
// return) and its text data (dataLength in bytes, terminator included). ERROR_NO_MORE_ITEMS
// past the last value; ERROR_MORE_DATA when the name or the data does not fit.
LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved, LPDWORD type, LPBYTE data,
                   LPDWORD dataLength);
LONG RegCloseKey(HKEY key);
