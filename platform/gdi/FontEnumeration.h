// EnumFontsW over the fonts fontconfig knows: one call per family of the system, with the
// family's LOGFONTW and TEXTMETRICW and its font type. The device context does not matter here
// (every context has the same fonts). A minimal form of the call: only what the font lists of
// the settings pages read is filled in (face, character set, weight, pitch and family; type).
// TEXTMETRICW comes from the device-context layer.
#pragma once
#include "core/CString.h"
#include "core/WinTypes.h"
#include "gdi/Dc.h"
#include "gdi/Font.h"

#include <vector>

#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004
#ifndef SYMBOL_CHARSET
#define SYMBOL_CHARSET 2
#endif

using FONTENUMPROCW = int (*)(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM);

// Calls `proc` once per family (or, with a face name, for that family only) until it returns
// 0; returns the last value `proc` returned, or 1 when it was never called. A family counts as
// TRUETYPE_FONTTYPE when its first font is a TrueType font file; its character set is
// SYMBOL_CHARSET when that font carries a symbol character map, else ANSI_CHARSET. After the
// families come the desktop faces (Tahoma, Arial, Verdana) that have no font of their own but a
// family that stands in for them (core/DesktopFonts.h), with that family's type and character set.
VMX_EXPORT int EnumFontsW(HDC dc, LPCWSTR faceName, FONTENUMPROCW proc, LPARAM data);

// The families EnumFontsW reports, in the order it reports them (cached after the first call);
// tests and dumps read it.
struct VmxFontFamily {
    CString face;
    DWORD type;
    BYTE charSet;
};
VMX_EXPORT const std::vector<VmxFontFamily>& VmxFontFamilies();
