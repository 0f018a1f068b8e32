// Resources: bytes that the build embeds into a module (see platform/platform.cmake), found by
// type and name, each either a number (MAKEINTRESOURCE) or a text matched without regard to
// letter case ("#123" stands for the number 123).
#pragma once
#include "core/WinTypes.h"

#include <cstddef>

#define MAKEINTRESOURCEW(i) ((LPWSTR)(ULONG_PTR)(WORD)(i))
#define MAKEINTRESOURCEA(i) ((LPSTR)(ULONG_PTR)(WORD)(i))
#define MAKEINTRESOURCE(i) MAKEINTRESOURCEW(i)
#define IS_INTRESOURCE(p) ((((ULONG_PTR)(p)) >> 16) == 0)

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)
#define RT_HTML MAKEINTRESOURCE(23)

// One embedded resource. A type or name is a number when its text is null.
struct VmxResourceEntry {
    WORD typeId;
    const char16_t* typeName;
    WORD nameId;
    const char16_t* name;
    const BYTE* data;
    DWORD size;
};

// Registers a module's resources while the module is loaded; the module is the one that holds
// the entries. Generated code defines one static table per module.
class VmxResourceTable {
public:
    VmxResourceTable(const VmxResourceEntry* entries, size_t count);
    ~VmxResourceTable();
    VmxResourceTable(const VmxResourceTable&) = delete;
    VmxResourceTable& operator=(const VmxResourceTable&) = delete;

private:
    const VmxResourceEntry* m_entries;
};

// A null module stands for the program. Each gives null (or 0) for a missing or foreign handle.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL resourceData);
BOOL FreeResource(HGLOBAL resourceData);
