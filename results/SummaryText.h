// Small helpers of the rating summary: the font list the host publishes and font heights at
// 96 dpi.
#pragma once
#include "core/CString.h"
#include "core/Collections.h"
#include "gdi/MulDiv.h"

// Appends `name` unless an element equals it exactly (case-sensitive).
void AddFontName(CStringArray& fonts, const CString& name);
// A font height computed at `dpi` dots per inch, expressed at 96.
int ScaleTo96Dpi(int height, int dpi);
