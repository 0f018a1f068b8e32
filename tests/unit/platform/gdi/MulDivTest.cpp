// MulDiv's rounding and its failures, worked out by hand.
#include "gdi/MulDiv.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(MulDiv, RoundsHalvesAwayFromZeroAndRefusesWhatDoesNotFit)
{
    struct Case {
        int number, numerator, denominator, expected;
    } cases[] = {
        {10, 96, 72, 13},                     // 13.33
        {-10, 96, 72, -13},                   // -13.33
        {3, 1, 2, 2},                         // 1.5
        {-3, 1, 2, -2},                       // -1.5
        {5, 1, -2, -3},                       // -2.5, the sign in the denominator
        {-7, -1, 2, 4},                       // 3.5
        {1, 1, 3, 0},                         // 0.33
        {2, 1, 3, 1},                         // 0.67
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, // the product needs 62 bits
        {INT_MAX, 2, 1, -1},                  // the result does not fit
        {INT_MIN, 1, 1, INT_MIN},
        {7, 3, 0, -1}, // no denominator
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

} // namespace
