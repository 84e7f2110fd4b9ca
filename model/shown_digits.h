// The digits that a number text shows of a double: its first 18 significant decimal digits,
// rounded to nearest with ties to even, cut to 15 by rounding half up on the 16th, trailing
// zeros dropped. The decimal exponent e places them: the magnitude as rounded is 0.d1...dm x 10^e.
//   266.66666666666669 -> "266666666666667", e = 3     0.00001 -> "1", e = -4
//   999999999999999.625 -> "1", e = 16                   2^-22 -> "238418579101563", e = -6
//
// Two routes give them: a quick one through a scaled 128-bit integer, which says when it cannot
// be certain, and the exact one through big whole numbers, which is always right and is the
// quick one's fallback. ShownDigitsOf takes the quick route and falls back.
#pragma once

#include <cstdint>

namespace leontief {

constexpr int kShownDigits = 15;
constexpr int kShownDigitRoom = 16; // the digits and a '0', to be copied as two 8-byte words

struct ShownDigits {
    char digits[kShownDigitRoom]; // d1...dm as characters, then '0' to the end of the room
    int count;                    // m: 1 to 15, d1 and dm not '0'
    int exponent;                 // e
};

// For a finite magnitude above zero.
inline void ShownDigitsOf(double magnitude, ShownDigits& shown);

// The quick route alone: false, with shown unspecified, where it cannot be certain.
inline bool ShownDigitsQuickly(double magnitude, ShownDigits& shown);

// The exact route alone.
void ShownDigitsExactly(double magnitude, ShownDigits& shown);

// The quick route's powers of ten, exposed for the tests: 10^n = (high x 2^64 + low + theta) x
// 2^power with 0 <= theta < 1 and high's top bit set, for n from kLeastPower to kGreatestPower.
struct ScaledPower {
    std::uint64_t high;
    std::uint64_t low;
    int power;
};
constexpr int kLeastPower = -294;   // 10^n for the largest double, taken once n - 1
constexpr int kGreatestPower = 338; // for the smallest subnormal
ScaledPower ScaledPowerOfTen(int n);

} // namespace leontief

#include "shown_digits_inline.h"
