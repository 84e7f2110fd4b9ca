// The quick route to the shown digits, inline so that a number text is formed in one piece.
// Included by shown_digits.h.
#pragma once

#include <cstdint>
#include <cstring>

#include "wide_integer.h"

namespace leontief {

// Why one threshold decides the shown digits.
//
// Write the magnitude as y x 10^-n with 10^14 <= y < 10^15, and y = N + f, N whole, 0 <= f < 1.
// Its 18 digits are N x 1000 + round(1000 f), to nearest, ties to even (a carry into N
// included), and the 15 shown ones are N + 1 exactly when that rounding gives 500 or more, that
// is when 1000 f >= 499.5 (499.5 itself goes to the even 500). So the shown whole number is
//   R = N + [f >= 0.4995] = floor(y + 0.5005),
// 10^15 standing for 1 followed by zeros one place higher. It changes only where y + 0.5005
// crosses a whole number: there alone must y be known exactly. Near y = 10^15 the choice of n
// does not matter either: R = 10^15 for n and R = 10^14 for n - 1 show the same "1".

// The quick route.
//
// 10^n = (P + theta) x 2^s with P = the first 128 bits of 10^n, 2^127 <= P < 2^128, 0 <= theta < 1
// (the truncation); the magnitude is M x 2^K with 2^63 <= M < 2^64. Then
//   y x 2^64 = (M P + M theta) x 2^(K + s + 64).
// H = floor(M P / 2^64) is formed exactly from two 64 x 64-bit products, and Y = floor(H / 2^t)
// with t = -(K + s + 128). What H drops of M P is below 2^64, and M theta is below 2^64, so
//   Y <= y x 2^64 < (H + 2) x 2^-t <= Y + 1 + 2^(1 - t).
// For y below 10^16, y x 2^64 < 2^118 while H >= 2^126, so t >= 9 and y x 2^64 < Y + 1.004.
// With C = 0.5005 x 2^64 = C0 + 0.808..., z = (y + 0.5005) x 2^64 lies in [Y + C0, Y + C0 + 1.82):
// R = floor(z / 2^64) is the high word of Y + C0 unless that sum's low word is within 2 of 2^64,
// a value of y within 2^-63 below a place where R changes. Those few go to the exact route.
// (No double has f = 0.4995 exactly: its digits would end in 4995 at the 19th, and a double's
// decimal digits end in 5 only as a multiple of 5^4 = 625, whose last four digits are never 4995.)
//
// n: with 2^b <= magnitude < 2^(b+1), E0 = floor(b log10 2) gives 10^E0 <= magnitude <
// 10^(E0 + 2), so n = 14 - E0 puts y in [10^14, 10^16), and n - 1 in [10^14, 10^15) where the
// magnitude reaches 10^(E0 + 1). That is decided before any product, from the table's entry for
// 10^(E0 + 1) = (P + theta) x 2^s: as 10^(E0 + 1) > 2^b, its top bit s + 127 is b or above; if
// above, the magnitude is below it; if b, the magnitude M x 2^K (K = s + 64) reaches it when
// M > P's high word, or M equals it and the power is exact in those 64 bits (E0 + 1 from 0 to 27,
// 5^27 < 2^64); otherwise P's low word or theta is not zero and the magnitude is below it. For
// E0 + 1 below the table, and as a guard, where Y's whole part reaches 10^15 n - 1 is taken
// then. (b x 78913) >> 18 is floor(b log10 2) for every b of a double; an R outside 10^14 to
// 10^15 would go to the exact route all the same.

namespace detail {

struct ScaledPowerTable {
    ScaledPower entry[kGreatestPower - kLeastPower + 1];
};
extern const ScaledPowerTable kScaledPowerTable; // formed when compiling, in shown_digits.cpp

constexpr std::uint64_t kLeastShown = 100000000000000;     // 10^14
constexpr std::uint64_t kBeyondShown = 1000000000000000;   // 10^15
constexpr std::uint64_t kTwoTo60 = std::uint64_t{1} << 60; // 0.5005 = 1001 / 2000
constexpr std::uint64_t kHalfUpOffset = 1001 * (kTwoTo60 / 125) + 1001 * (kTwoTo60 % 125) / 125;
constexpr std::uint64_t kUncertainLowWord = ~std::uint64_t{0} - 1; // 2^64 - 2
constexpr int kExactScaledPower = 27; // 10^n for n from 0 to 27 fits the high word exactly

// Y = floor(M x 10^n x 2^(K + 64)) to within the bound above, as a whole word and a fraction word.
inline Wide ScaledMagnitude(std::uint64_t m, int k, int n) {
    const ScaledPower& power = kScaledPowerTable.entry[n - kLeastPower];
    Wide h = MultiplyWide(m, power.high);
    const std::uint64_t carried = MultiplyWide(m, power.low).high;
    h.low += carried;
    h.high += h.low < carried ? 1 : 0;
    const int t = -(k + power.power + 128);
    return Wide{h.high >> t, (h.low >> t) | (h.high << (64 - t))};
}

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the digits are formed as words for a little-endian machine"
#endif

constexpr std::uint64_t kZeroDigits = 0x3030303030303030; // '0' in every byte

// The eight decimal digits of x < 10^8 as their values, one a byte, the first in the lowest byte
// (the order in which a little-endian word is stored). x is split into two halves of 4 digits,
// each into two of 2, each into two of 1, every split of all lanes at once by a multiplication:
// floor(v / 100) = (v x 10486) >> 20 for v < 10^4, floor(v / 10) = (v x 103) >> 10 for v < 100
// (off by under 0.0023 and 0.058 of a unit, below the least distance 0.01 and 0.1 of a quotient
// from the next whole number), and no lane's product reaches the next lane.
inline std::uint64_t EightDigits(std::uint32_t x) {
    const std::uint64_t fours = x / 10000 | std::uint64_t{x % 10000} << 32;
    const std::uint64_t hundreds = (fours * 10486 >> 20) & 0x0000007F0000007F;
    const std::uint64_t twos = hundreds | (fours - hundreds * 100) << 16;
    const std::uint64_t tens = (twos * 103 >> 10) & 0x000F000F000F000F;
    return tens | (twos - tens * 10) << 8;
}

// The 15 digits of 10^14 <= shown < 10^15, '0' after them, and how many there are to the last
// that is not '0'.
inline int PutShownDigits(std::uint64_t shown, char (&digits)[kShownDigitRoom]) {
    const std::uint64_t high =
        EightDigits(static_cast<std::uint32_t>(shown / 100000000));                       // 0d1..d7
    const std::uint64_t low = EightDigits(static_cast<std::uint32_t>(shown % 100000000)); // d8..d15
    const std::uint64_t first = (high >> 8 | low << 56) + kZeroDigits;
    const std::uint64_t second = (low >> 8) + kZeroDigits;
    std::memcpy(digits, &first, sizeof first);
    std::memcpy(digits + 8, &second, sizeof second);
    // The last digits are the highest bytes: the zeros at the end are the word's leading zeros.
    const int trailing = low != 0 ? LeadingZeros(low) / 8 : 8 + LeadingZeros(high) / 8;
    return kShownDigits - trailing;
}

} // namespace detail

inline bool ShownDigitsQuickly(double magnitude, ShownDigits& shown) {
    using namespace detail;
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const auto biased = static_cast<int>(bits >> 52); // the sign bit is clear
    std::uint64_t m;
    int k;
    if (biased != 0) {
        m = bits << 11 | std::uint64_t{1} << 63;
        k = biased - 1075 - 11;
    } else {
        const int shift = LeadingZeros(bits); // a subnormal
        m = bits << shift;
        k = -1074 - shift;
    }
    const int b = k + 63;
    const int least = (b * 78913) >> 18; // E0
    int n = 14 - least;
    if (least + 1 >= kLeastPower) {
        const ScaledPower& next = kScaledPowerTable.entry[least + 1 - kLeastPower];
        const bool exact = least + 1 >= 0 && least + 1 <= kExactScaledPower;
        if (next.power + 127 == b && (m > next.high || (m == next.high && exact))) {
            --n;
        }
    }

    Wide y = ScaledMagnitude(m, k, n);
    if (y.high >= kBeyondShown) {
        --n;
        y = ScaledMagnitude(m, k, n);
    }
    const std::uint64_t low = y.low + kHalfUpOffset;
    const std::uint64_t rounded = y.high + (low < y.low ? 1 : 0);
    if (low >= kUncertainLowWord || rounded < kLeastShown || rounded > kBeyondShown) {
        return false;
    }

    // 10^15 is shown as 10^14 one place higher.
    const bool carried = rounded == kBeyondShown;
    shown.count = PutShownDigits(carried ? kLeastShown : rounded, shown.digits);
    shown.exponent = (carried ? 16 : 15) - n;
    return true;
}

inline void ShownDigitsOf(double magnitude, ShownDigits& shown) {
    if (!ShownDigitsQuickly(magnitude, shown)) {
        ShownDigitsExactly(magnitude, shown);
    }
}

} // namespace leontief
