// Windows base types, handles and macros that the plug-ins' code is written against.
#pragma once
#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using LONG_PTR = std::intptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using HRESULT = std::int32_t;
using COLORREF = DWORD;
using WCHAR = char16_t;
using TCHAR = WCHAR;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPTSTR = LPWSTR;
using LPCTSTR = LPCWSTR;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Pastes the u prefix onto the literal, so _T("a") becomes u"a" and matches TCHAR, which is
// char16_t here.
#define _T(x) u##x
// Counts the terminator, so a path holds at most 259 characters.
#define MAX_PATH 260
#define WM_USER 0x0400
#define S_OK ((HRESULT)0)
// The cast to a signed 32-bit type makes codes with the top bit set negative, which is what
// SUCCEEDED and FAILED test.
#define E_FAIL ((HRESULT)0x80004005)
#define E_INVALIDARG ((HRESULT)0x80070057)
#define E_OUTOFMEMORY ((HRESULT)0x8007000E)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

// Opaque handle types: distinct pointer types, as the Windows headers make them.
#define VMX_DECLARE_HANDLE(name)                                                                                       \
    struct name##__;                                                                                                   \
    using name = name##__*
// Each use names an incomplete struct and a pointer to it, so passing an HWND where an HDC is
// expected does not compile. HGDIOBJ and HANDLE are void pointers and accept any of these handles.
VMX_DECLARE_HANDLE(HINSTANCE);
using HMODULE = HINSTANCE;
VMX_DECLARE_HANDLE(HWND);
VMX_DECLARE_HANDLE(HDC);
VMX_DECLARE_HANDLE(HBITMAP);
VMX_DECLARE_HANDLE(HFONT);
VMX_DECLARE_HANDLE(HBRUSH);
VMX_DECLARE_HANDLE(HPEN);
VMX_DECLARE_HANDLE(HRGN);
VMX_DECLARE_HANDLE(HICON);
VMX_DECLARE_HANDLE(HKEY);
VMX_DECLARE_HANDLE(HRSRC);
VMX_DECLARE_HANDLE(HGLOBAL);
VMX_DECLARE_HANDLE(HIMAGELIST);
VMX_DECLARE_HANDLE(HTHEME);
VMX_DECLARE_HANDLE(HMENU);
using HGDIOBJ = void*;
using HANDLE = void*;

// By Windows convention right and bottom lie just outside the area, so left 10 and right 30 make a
// width of 20.
struct RECT {
    LONG left = 0, top = 0, right = 0, bottom = 0;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;
struct POINT {
    LONG x = 0, y = 0;
};
struct SIZE {
    LONG cx = 0, cy = 0;
};

// Red takes the lowest byte: RGB(1, 2, 3) is 0x030201. Each part is cut to 8 bits, so 256 becomes
// 0, not 255. DIB pixels keep blue lowest instead, so converting between the two means swapping
// red and blue.
constexpr COLORREF RGB(int r, int g, int b)
{
    return COLORREF(BYTE(r)) | (COLORREF(BYTE(g)) << 8) | (COLORREF(BYTE(b)) << 16);
}
constexpr BYTE GetRValue(COLORREF c)
{
    return BYTE(c);
}
// The cast drops the bits above green: 0x030201 shifted by 8 is 0x0302, which is cut to 2.
constexpr BYTE GetGValue(COLORREF c)
{
    return BYTE(c >> 8);
}
constexpr BYTE GetBValue(COLORREF c)
{
    return BYTE(c >> 16);
}

// Symbols a plug-in or the platform library exports explicitly (everything else is hidden).
#define VMX_EXPORT __attribute__((visibility("default")))
