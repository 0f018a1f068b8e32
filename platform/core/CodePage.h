// Code pages: conversions between UTF-16 and Windows code pages through glibc iconv.
// CP_ACP and CP_THREAD_ACP stand for the process's "ANSI code page" setting (default 1252).
// A character that the target cannot hold becomes the code page's default character "?".
#pragma once
#include "core/WinTypes.h"

#include <string>
#include <string_view>

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_THREAD_ACP 3
#define CP_UTF7 65000
#define CP_UTF8 65001

// The class library's calling shapes: a null or zero-sized target asks for the length needed.
// srcLen -1 means a null-terminated source (the terminator is converted too).
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* src, int srcLen, WCHAR* dst, int dstLen);
int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* src, int srcLen, char* dst, int dstLen,
                        const char* defaultChar, BOOL* usedDefaultChar);

UINT GetACP();
// Sets the process's ANSI code page (what CP_ACP and CP_THREAD_ACP mean).
void VmxSetAnsiCodePage(UINT codePage);
// True when iconv can convert this code page.
bool VmxIsCodePageSupported(UINT codePage);

// Whole-text forms for our own code.
std::string VmxWideToCodePage(UINT codePage, std::u16string_view text, bool* usedDefaultChar = nullptr);
std::u16string VmxCodePageToWide(UINT codePage, std::string_view bytes);
