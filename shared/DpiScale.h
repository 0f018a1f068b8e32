// The owner-drawn controls' rule for a length given at 96 dots per inch: unchanged at exactly
// 96, else times dpi / 96 (1 when that factor is below 1.1), rounded half up.
#pragma once

inline int ScaleForDpi(int n, int dpi)
{
    if (dpi == 96)
        return n;
    double f = double(dpi) / 96.0;
    if (f < 1.1)
        f = 1.0;
    return int(double(n) * f + 0.5);
}
