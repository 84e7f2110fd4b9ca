// Unsigned 128-bit products and quotients for the software extended arithmetic.
//
// Through the compiler's unsigned __int128 where it has one; otherwise by 32-bit halves. Both
// routes are compiled everywhere, so that the tests can hold the portable one against the other.
//   MultiplyWide(2^63, 6)           -> {3, 0}
//   DivideWide({1, 0}, 2^63, r)     -> 2, r = 0 (the divisor's top bit set, high word below it)
#pragma once

#include <cstdint>

namespace leontief {

struct Wide {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

inline int LeadingZeros(std::uint64_t value) {
    // value != 0
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_clzll(value);
#else
    int count = 0;
    for (std::uint64_t top = std::uint64_t{1} << 63; (value & top) == 0; top >>= 1) {
        ++count;
    }
    return count;
#endif
}

inline Wide MultiplyWidePortable(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t kHalf = 0xFFFFFFFFu;
    const std::uint64_t aLow = a & kHalf, aHigh = a >> 32;
    const std::uint64_t bLow = b & kHalf, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t middle = (lowLow >> 32) + (highLow & kHalf) + (lowHigh & kHalf);
    Wide product;
    product.low = (middle << 32) | (lowLow & kHalf);
    product.high = aHigh * bHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32);
    return product;
}

// The quotient of (dividend.high, dividend.low) by a divisor with its top bit set, when
// dividend.high < divisor so that the quotient fits 64 bits; the remainder goes to remainder.
// Two steps of schoolbook division by 32-bit digits, each estimate corrected at most twice.
inline std::uint64_t DivideWidePortable(Wide dividend, std::uint64_t divisor,
                                        std::uint64_t& remainder) {
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t divisorHigh = divisor >> 32, divisorLow = divisor & (kBase - 1);
    const std::uint64_t next[2] = {dividend.low >> 32, dividend.low & (kBase - 1)};
    std::uint64_t partial = dividend.high;
    std::uint64_t quotient = 0;
    for (const std::uint64_t digit : next) {
        std::uint64_t estimate = partial / divisorHigh;
        std::uint64_t rest = partial - estimate * divisorHigh;
        while (estimate >= kBase || estimate * divisorLow > ((rest << 32) | digit)) {
            --estimate;
            rest += divisorHigh;
            if (rest >= kBase) {
                break;
            }
        }
        partial = ((partial << 32) | digit) - estimate * divisor;
        quotient = (quotient << 32) | estimate;
    }
    remainder = partial;
    return quotient;
}

#if defined(__SIZEOF_INT128__)
inline Wide MultiplyWide(std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return Wide{static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
}

inline std::uint64_t DivideWide(Wide dividend, std::uint64_t divisor, std::uint64_t& remainder) {
    const unsigned __int128 whole =
        (static_cast<unsigned __int128>(dividend.high) << 64) | dividend.low;
    const auto quotient = static_cast<std::uint64_t>(whole / divisor);
    remainder = dividend.low - quotient * divisor;
    return quotient;
}
#else
inline Wide MultiplyWide(std::uint64_t a, std::uint64_t b) {
    return MultiplyWidePortable(a, b);
}

inline std::uint64_t DivideWide(Wide dividend, std::uint64_t divisor, std::uint64_t& remainder) {
    return DivideWidePortable(dividend, divisor, remainder);
}
#endif

} // namespace leontief
