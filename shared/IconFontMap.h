// Icon-font lookup over the built-in tables and the libraries installed as sub-folders of the
// host's font-library folder: icon rows ("name|code"), glyphs, font families and font files.
// The plug-in object's lookup members are thin wrappers over these.
#pragma once
#include "core/CString.h"
#include "core/Collections.h"

// True for exactly "Font Awesome" or "FontAwesome", the names of the built-in Font Awesome.
bool IsFontAwesome(const CString& library);
// True for exactly "Material Icons".
bool IsMaterialIcons(const CString& library);

// Appends the icon rows of a library: the built-in tables for "Font Awesome", "Material Icons"
// and "glyphicons halflings" (any letter case), else the first map file (*.json, else *.ijmap)
// of libraryFolder + library + "/"; a library without usable rows gets the 94 printable ASCII
// characters, each standing for itself.
void BuildIconFontMap(const CString& libraryFolder, const CString& library, CStringArray& rows);

// The glyph of a row's code field: the field itself when it is one character, else the low 16
// bits of the field read as hexadecimal.
CString GlyphFromIconCode(const CString& code);

// The glyph of an icon (name matched without regard to case), cached under library + "|" +
// icon as given; empty when the library has no such icon.
CString LookupIconFontGlyph(const CString& libraryFolder, CMapStringToString& cache, const CString& library,
                            const CString& icon);

// Full path of the first *.ttf file in libraryFolder + library + "/"; empty when there is none.
CString FindIconFontFile(const CString& libraryFolder, const CString& library);

// The font family of a library: the built-in table's, else the description of the library's
// TrueType file, else the library name itself.
CString IconFontFamilyName(const CString& libraryFolder, const CString& library);

// The Font Awesome font file in its folder.
CString FontAwesomeFilePath(const CString& fontAwesomeFolder);
