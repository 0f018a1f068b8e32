// Small text, path, file and resource helpers that the plug-ins' publishing code, settings pages,
// preview and icon-font code share. Texts are UTF-16 CStrings returned by value.
#pragma once
#include "core/CString.h"
#include "core/WinTypes.h"

#include <cstdint>

// Module handle of the plug-in that this code is linked into (its entry point keeps it).
HINSTANCE GetExtensionInstance();

// Opens the plug-in's manual (its own file with ".vmx64", ".vmx" or ".uvmx" replaced by ".pdf")
// through the shell's "open" verb; the shell's answer is not examined.
void OpenHelpFile();
// The manual's path for a module path: every ".vmx64", then ".vmx", then ".uvmx" becomes ".pdf".
CString HelpFileOf(const CString& modulePath);
// Creates every directory level of the path; the result is that of creating the whole path
// (zero when it exists already). Levels are separated by "\" or "/".
BOOL CreateDirectoryPath(const CString& path);
// CSS pixel size of a font size in points, as text ("16" for 12 points).
CString PointsToPixels(int points);
// "#RRGGBB" of a COLORREF.
CString RGB2String(COLORREF color);
// Field `index` (from 0) of the text cut at every `separator`; empty beyond the last field.
CString ExtractSubString(const CString& text, int index, WCHAR separator);
// The number in decimal digits (a value worked out in 64 bits from settings, too).
CString IntToString(std::int64_t n);
