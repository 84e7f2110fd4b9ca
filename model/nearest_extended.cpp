#include "nearest_extended.h"

#include <cstdint>
#include <string>

#include "big_natural.h"
#include "soft_extended.h"

namespace leontief {

namespace {

// 10^4933 is above the largest extended value (about 1.19 x 10^4932) and 10^-4951 below half
// the smallest subnormal (about 1.82 x 10^-4951): numbers beyond need no arithmetic.
constexpr long long kOverflowDecade = 4933;
constexpr long long kZeroDecade = -4951;
// No halfway point between two extended values has more significant digits than this (the one
// below the smallest subnormal has about 11,500), so the digits after it only count as a
// non-zero rest.
constexpr std::size_t kKeptDigits = 12000;

// The top 128 bits of n, the highest at the top of s.high, and whether any bit below is set.
Wide TopBits(const BigNatural& n, long long length, bool& rest) {
    Wide s;
    for (int k = 0; k < 128; ++k) {
        const long long at = length - 1 - k;
        if (at >= 0 && n.Bit(at)) {
            (k < 64 ? s.high : s.low) |= std::uint64_t{1} << (63 - k % 64);
        }
    }
    rest = length > 128 && n.AnyBitBelow(length - 128);
    return s;
}

} // namespace

bool NearestExtended(std::string_view digits, long long p, bool negative, ExtendedBits& value) {
    const SoftExtended zero = negative ? -SoftExtended() : SoftExtended();
    // Leading and trailing zeros change nothing.
    while (!digits.empty() && digits.front() == '0') {
        digits.remove_prefix(1);
    }
    while (!digits.empty() && digits.back() == '0') {
        digits.remove_suffix(1);
        ++p;
    }
    const auto count = static_cast<long long>(digits.size());
    if (count == 0 || count + p <= kZeroDecade) {
        value = zero.Bits();
        return true;
    }
    if (count - 1 + p >= kOverflowDecade) {
        return false;
    }

    std::string kept;
    if (digits.size() > kKeptDigits) {
        // The dropped digits are not all zeros (trailing zeros are gone): a 1 stands for them.
        kept.assign(digits.substr(0, kKeptDigits));
        kept += '1';
        p += count - static_cast<long long>(kKeptDigits) - 1;
        digits = kept;
    }

    // N x 10^p = N x 5^p x 2^p: a whole number times a power of two, or a quotient of two.
    BigNatural numerator = BigNatural::FromDigits(digits);
    long long binaryExponent = p;
    Wide significand;
    bool rest = false;
    long long length = 0;
    if (p >= 0) {
        numerator.MultiplyByPowerOfFive(p);
        length = numerator.BitLength();
        significand = TopBits(numerator, length, rest);
    } else {
        BigNatural denominator;
        denominator.MultiplyAdd(1, 1);
        denominator.MultiplyByPowerOfFive(-p);
        // Scaled so that the quotient has 66 or 67 bits, enough to round with.
        const long long scale = numerator.BitLength() - denominator.BitLength() - 66;
        if (scale < 0) {
            numerator.ShiftLeft(-scale);
        } else {
            denominator.ShiftLeft(scale);
        }
        binaryExponent += scale;
        constexpr int kTopQuotientBit = 66;
        denominator.ShiftLeft(kTopQuotientBit);
        Wide quotient;
        for (int bit = kTopQuotientBit; bit >= 0; --bit) {
            if (NotBelow(numerator, denominator)) {
                numerator.Subtract(denominator);
                (bit >= 64 ? quotient.high : quotient.low) |= std::uint64_t{1} << (bit % 64);
            }
            denominator.ShiftRightOne();
        }
        rest = !numerator.IsZero();
        length = 64 + (64 - LeadingZeros(quotient.high));
        const int up = static_cast<int>(128 - length);
        significand.high = (quotient.high << up) | (quotient.low >> (64 - up));
        significand.low = quotient.low << up;
    }
    if (rest) {
        significand.low |= 1;
    }
    const SoftExtended rounded =
        SoftExtended::Round(negative, static_cast<int>(length - 1 + binaryExponent), significand);
    if (rounded.IsInfinite()) {
        return false;
    }
    value = rounded.Bits();
    return true;
}

} // namespace leontief
