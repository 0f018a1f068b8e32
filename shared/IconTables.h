// The built-in icon-font tables (Font Awesome, Material Icons, glyphicons halflings code points,
// library display name to font family) and the lookups that read the first two directly.
#pragma once
#include "core/CString.h"

constexpr int kFontAwesomeIconCount = 636;
constexpr int kMaterialIconCount = 932;
constexpr int kGlyphiconsCodeCount = 260;
constexpr int kIconFontFamilyCount = 21;

struct FontAwesomeIcon {
    const char16_t* name;
    WORD code;
};

struct MaterialIcon {
    const char16_t* name;
    WORD code;
    int category; // grouping of the icon set; nothing reads it
};

struct IconFontFamily {
    const char16_t* library; // folder name of the library as the host installs it
    const char16_t* family;  // font family name
};

extern const FontAwesomeIcon g_fontAwesomeIcons[kFontAwesomeIconCount];
extern const MaterialIcon g_materialIcons[kMaterialIconCount];
extern const WORD g_glyphiconsCodes[kGlyphiconsCodeCount];
extern const IconFontFamily g_iconFontFamilies[kIconFontFamilyCount];

// Code point of Material Icons' "home", the answer for a name the table lacks.
constexpr WORD kMaterialIconFallback = 0xE88A;

int GetFontAwesomeIconCount();
// One-character text of the first row named exactly `name`; empty when there is none.
CString GetFontAwesomeGlyph(const CString& name);
int GetMaterialIconCount();
// Code of the first row named exactly `name`; kMaterialIconFallback when there is none.
WORD GetMaterialIconCode(const CString& name);
// One-character text of GetMaterialIconCode(name); never empty.
CString GetMaterialIconGlyph(const CString& name);
