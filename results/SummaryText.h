// Small helpers of the rating summary: the font list the host publishes, font heights at 96 dpi
// and text measuring.
#pragma once
#include "core/CString.h"
#include "core/Collections.h"

// Appends `name` unless an element equals it exactly (case-sensitive).
void AddFontName(CStringArray& fonts, const CString& name);
// number * numerator / denominator with a 64-bit product, rounded to the nearest integer
// (halves away from zero); -1 when the denominator is 0.
int MulDiv(int number, int numerator, int denominator);
// A font height computed at `dpi` dots per inch, expressed at 96.
int ScaleTo96Dpi(int height, int dpi);
// Width in pixels of `text` in the face `face` (as fontconfig resolves it) at a character
// height of `height` pixels (a negative LOGFONT height); 0 when no font can be loaded.
int MeasureTextWidth(const CString& face, int height, const CString& text);
