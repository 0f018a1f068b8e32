// Small helpers of the rating summary: the font list the host publishes, font heights at 96 dpi,
// PHP string literals and MySQL identifiers for the counting fragment.
#pragma once
#include "core/CString.h"
#include "core/Collections.h"
#include "gdi/MulDiv.h"

// Appends `name` unless an element equals it exactly (case-sensitive).
void AddFontName(CStringArray& fonts, const CString& name);
// A font height computed at `dpi` dots per inch, expressed at 96.
int ScaleTo96Dpi(int height, int dpi);
// The content of a PHP single-quoted literal that yields `text` unchanged.
CString PhpSingleQuoted(const CString& text);
// A MySQL identifier between backticks, backticks inside doubled.
CString MySqlIdentifier(const CString& name);
