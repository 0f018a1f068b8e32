// Text, file and resource helpers that only the review plug-in uses (the helpers both plug-ins
// use are in the shared Helpers.h). Texts are UTF-16 CStrings returned by value.
#pragma once
#include "core/CString.h"
#include "core/WinTypes.h"

// Writes the plug-in's resource `name` of `type` into folder + "/" + name. A missing resource
// writes nothing and gives TRUE; a file that cannot be created or written gives FALSE.
BOOL ExtractResourceToFile(const CString& name, const CString& type, const CString& folder);
// What follows the first "(" up to the next ")" (or the end); the whole text without "(".
CString GetTextInParentheses(const CString& text);
// The path of a shell folder (CSIDL_*); `folder` is set only on success.
BOOL GetSpecialFolder(CString& folder, int csidl);
// TRUE when the text contains "http://" in any letter case ("https://" does not).
BOOL IsURL(const CString& text);
// "rgba(r,g,b,a.aa)" of a COLORREF and an alpha of 0..255.
CString RGBA2String(COLORREF color, int alpha);
// The part after the last "\" or "/"; the whole text when it has neither.
CString GetFileName(const CString& path);
