// Icon pictures as SVG: one glyph of an icon library traced from its TrueType file into a
// 1024 by 1024 path, and the escaping that puts such a document into a data: URI.
#pragma once
#include "core/CString.h"
#include "gdi/GdiPlus.h"

// Halves go away from zero; zero (and NaN) give 0; values beyond int's range saturate.
int Round(double x);

// Escapes a text for a data: URI: "\" becomes "/", ". / : _" and letters and digits stay,
// characters from 256 up become "&#N;", every other character "%hh".
CString EncodeURL(const CString& text);

// SVG path data of a figure list: "M x y" for a start, "L x y" for a line (with "Z " after
// one that closes its figure), "C" with three points for a Bezier, "Z " before a start that
// follows an open figure; points are separated by one blank.
CString SvgPathData(const GpPoint* points, const BYTE* types, int count);

// The outline of one code point at the font's size and style in `family`, laid out centred in
// a 1000 by 1000 box and moved so that its points start at (0, 0); a new path the caller
// deletes, or null when the glyph has no outline points.
GpPath* CreateGlyphPath(int codePoint, GpFont* font, GpFontFamily* family, GpStringFormat* format);

// The SVG document of `icon` in `library`: the built-in Font Awesome glyphs and font file for
// "Font Awesome"/"FontAwesome", the built-in Material Icons codes for "Material Icons", else
// the library's own map; the font of an installed library is its first *.ttf file. When no
// outline can be made the path data is empty.
CString BuildIconSVG(const CString& library, const CString& libraryFolder, const CString& fontAwesomeFolder,
                     const CString& icon);
