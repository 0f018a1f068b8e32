// MulDiv: number * numerator / denominator through a 64-bit product, as Windows computes font
// heights from point sizes.
#pragma once

// Rounded to the nearest integer, halves away from zero; -1 when the denominator is 0 or the
// result does not fit in an int.
int MulDiv(int number, int numerator, int denominator);
