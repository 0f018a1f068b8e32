/*
 * Multiplies in 64 bits, makes the divisor positive and rounds the magnitude: -7 * 1 / 2 becomes
 * -((7 + 1) / 2) = -4.
 */
#include "gdi/MulDiv.h"

#include <cstdint>

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    std::int64_t product = std::int64_t(number) * numerator;
    std::int64_t d = denominator;
    if (d < 0) {
        product = -product;
        d = -d;
    }
    std::int64_t half = d / 2;
    std::int64_t q = product >= 0 ? (product + half) / d : -((-product + half) / d);
    if (q > INT32_MAX || q < INT32_MIN)
        return -1;
    return int(q);
}
