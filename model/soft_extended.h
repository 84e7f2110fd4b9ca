// The x87 extended arithmetic in portable C++: a 64-bit significand in an integer, each
// operation computed exactly in 128 bits and rounded once, to nearest with ties to even, with the
// extended exponent range, gradual underflow, overflow to infinity and the x87's own answers for
// infinities and NaNs (an invalid operation gives its negative quiet NaN, the "indefinite").
//
// The same bits as the x87 unit at 64-bit precision for every operation:
//   SoftExtended(1.0) / 3.0              -> {0x3FFD, 0xAAAAAAAAAAAAAAAB}
//   static_cast<double>(that)            -> 0.33333333333333331 (rounded once more, to 53 bits)
//   SoftExtended(0.0) / 0.0              -> the indefinite, {0xFFFF, 0xC000000000000000}
// Hot paths (both operands normal, a normal result) are inline; the rest is in the source file.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>

#include "extended_bits.h"
#include "wide_integer.h"

namespace leontief {

class SoftExtended {
public:
    SoftExtended() = default;
    // Exact: every double is an extended value.
    SoftExtended(double value); // NOLINT: widens exactly, as long double does

    static SoftExtended FromBits(ExtendedBits bits) { return SoftExtended(bits); }
    // Exact: 64 bits fit the significand.
    static SoftExtended FromInteger(std::uint64_t value);
    // The extended value nearest to (s.high + s.low / 2^64) x 2^(exponent - 63), with s.high's
    // top bit set: s.low's top bit is the first bit below the significand and any other bit of
    // it stands for a non-zero rest further down.
    static SoftExtended Round(bool negative, int exponent, Wide s);

    ExtendedBits Bits() const { return bits_; }
    // Rounded once to a double, to nearest with ties to even, as the unit stores a double.
    explicit operator double() const;

    bool IsNaN() const {
        return Field() == extended_format::kInfiniteField && (bits_.significand << 1) != 0;
    }
    bool IsInfinite() const {
        return Field() == extended_format::kInfiniteField && (bits_.significand << 1) == 0;
    }
    bool SignBit() const { return (bits_.signAndExponent & extended_format::kSign) != 0; }

    friend SoftExtended operator-(SoftExtended a) {
        a.bits_.signAndExponent ^= extended_format::kSign;
        return a;
    }
    friend SoftExtended Abs(SoftExtended a) {
        a.bits_.signAndExponent &= static_cast<std::uint16_t>(~extended_format::kSign);
        return a;
    }
    friend SoftExtended operator+(SoftExtended a, SoftExtended b) { return Add(a, b, false); }
    friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return Add(a, b, true); }
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    SoftExtended& operator+=(SoftExtended other) { return *this = *this + other; }
    SoftExtended& operator-=(SoftExtended other) { return *this = *this - other; }
    SoftExtended& operator*=(SoftExtended other) { return *this = *this * other; }
    SoftExtended& operator/=(SoftExtended other) { return *this = *this / other; }

    friend bool operator==(SoftExtended a, SoftExtended b);
    friend bool operator<(SoftExtended a, SoftExtended b);
    friend bool operator!=(SoftExtended a, SoftExtended b) { return !(a == b); }
    friend bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
    friend bool operator<=(SoftExtended a, SoftExtended b) { return a < b || a == b; }
    friend bool operator>=(SoftExtended a, SoftExtended b) { return b < a || a == b; }

private:
    // A finite non-zero magnitude, normalised: significand x 2^(exponent - 63), top bit set.
    struct Unpacked {
        int exponent;
        std::uint64_t significand;
    };

    explicit SoftExtended(ExtendedBits bits) : bits_(bits) {}
    static SoftExtended Pack(bool negative, int field, std::uint64_t significand) {
        const auto sign = negative ? extended_format::kSign : std::uint16_t{0};
        return SoftExtended(ExtendedBits{static_cast<std::uint16_t>(sign | field), significand});
    }

    int Field() const { return bits_.signAndExponent & 0x7FFF; }
    // A normal number in the unit's own encoding: the fast paths take only these.
    bool IsNormal() const {
        return Field() != 0 && Field() != extended_format::kInfiniteField &&
               (bits_.significand & extended_format::kIntegerBit) != 0;
    }
    Unpacked UnpackNormal() const {
        return Unpacked{Field() - extended_format::kBias, bits_.significand};
    }

    static SoftExtended Add(SoftExtended a, SoftExtended b, bool subtract);
    static SoftExtended AddMagnitudes(bool negative, Unpacked a, bool bNegative, Unpacked b);
    static SoftExtended Multiply(bool negative, Unpacked a, Unpacked b);
    static SoftExtended Divide(bool negative, Unpacked a, Unpacked b);

    // The cold paths: zeros, subnormals, infinities, NaNs and results beyond the normal range.
    static SoftExtended AddSpecial(SoftExtended a, SoftExtended b, bool subtract);
    static SoftExtended MultiplySpecial(SoftExtended a, SoftExtended b);
    static SoftExtended DivideSpecial(SoftExtended a, SoftExtended b);
    static SoftExtended RoundBeyondNormal(bool negative, int field, Wide s);
    static SoftExtended FromDoubleSpecial(std::uint64_t bits);
    double ToDoubleSpecial() const;
    bool Unpack(Unpacked& out) const; // false for zero

    ExtendedBits bits_;
};

inline SoftExtended::SoftExtended(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const auto field = static_cast<int>((bits >> 52) & 0x7FF);
    if (field == 0 || field == 0x7FF) {
        *this = FromDoubleSpecial(bits);
        return;
    }
    const bool negative = (bits >> 63) != 0;
    *this = Pack(negative, field - 1023 + extended_format::kBias,
                 extended_format::kIntegerBit | (bits << 11));
}

inline SoftExtended::operator double() const {
    const int exponent = Field() - extended_format::kBias;
    if (!IsNormal() || exponent < -1022 || exponent > 1023) {
        return ToDoubleSpecial();
    }
    // 53 of the 64 bits stay; the 11 below decide the rounding.
    std::uint64_t kept = bits_.significand >> 11;
    const std::uint64_t rest = bits_.significand & 0x7FF;
    std::uint64_t field = static_cast<std::uint64_t>(exponent + 1023);
    if (rest > 0x400 || (rest == 0x400 && (kept & 1) != 0)) {
        if (++kept == std::uint64_t{1} << 53) {
            kept >>= 1;
            ++field;
        }
    }
    // A carry into field 2047 is the infinity, as it should be.
    const std::uint64_t bits = (SignBit() ? std::uint64_t{1} << 63 : 0) | (field << 52) |
                               (kept & ((std::uint64_t{1} << 52) - 1));
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline SoftExtended SoftExtended::Round(bool negative, int exponent, Wide s) {
    int field = exponent + extended_format::kBias;
    if (field < 1 || field >= extended_format::kInfiniteField) {
        return RoundBeyondNormal(negative, field, s);
    }
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    if (s.low > kHalf || (s.low == kHalf && (s.high & 1) != 0)) {
        if (++s.high == 0) {
            s.high = extended_format::kIntegerBit;
            if (++field == extended_format::kInfiniteField) {
                return Pack(negative, field, extended_format::kIntegerBit);
            }
        }
    }
    return Pack(negative, field, s.high);
}

inline SoftExtended SoftExtended::Add(SoftExtended a, SoftExtended b, bool subtract) {
    if (!a.IsNormal() || !b.IsNormal()) {
        return AddSpecial(a, b, subtract);
    }
    return AddMagnitudes(a.SignBit(), a.UnpackNormal(), b.SignBit() != subtract, b.UnpackNormal());
}

inline SoftExtended SoftExtended::AddMagnitudes(bool negative, Unpacked a, bool bNegative,
                                                Unpacked b) {
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
        std::swap(a, b);
        std::swap(negative, bNegative);
    }
    // The smaller operand aligned below the larger one, in a second word; what falls beyond
    // that word only counts as a non-zero rest.
    const int shift = a.exponent - b.exponent;
    Wide smaller;
    if (shift == 0) {
        smaller = Wide{b.significand, 0};
    } else if (shift < 64) {
        smaller = Wide{b.significand >> shift, b.significand << (64 - shift)};
    } else if (shift == 64) {
        smaller = Wide{0, b.significand};
    } else if (shift < 128) {
        const int below = shift - 64;
        smaller =
            Wide{0, (b.significand >> below) | ((b.significand << (64 - below)) != 0 ? 1u : 0u)};
    } else {
        smaller = Wide{0, 1};
    }

    int exponent = a.exponent;
    Wide result;
    if (negative == bNegative) {
        result.low = smaller.low;
        result.high = a.significand + smaller.high;
        if (result.high < a.significand) {
            // The carry out of the top bit: one place to the right, keeping the bit shifted out.
            result.low = ((result.high & 1) << 63) | (result.low >> 1) | (result.low & 1);
            result.high = (result.high >> 1) | extended_format::kIntegerBit;
            ++exponent;
        }
    } else {
        result.low = 0 - smaller.low;
        result.high = a.significand - smaller.high - (smaller.low != 0 ? 1 : 0);
        if (result.high == 0 && result.low == 0) {
            return SoftExtended(); // an exact cancellation is +0 when rounding to nearest
        }
        int zeros;
        if (result.high == 0) {
            zeros = 64 + LeadingZeros(result.low);
            result.high = result.low << (zeros - 64);
            result.low = 0;
        } else {
            zeros = LeadingZeros(result.high);
            if (zeros > 0) {
                result.high = (result.high << zeros) | (result.low >> (64 - zeros));
                result.low <<= zeros;
            }
        }
        exponent -= zeros;
    }
    return Round(negative, exponent, result);
}

inline SoftExtended SoftExtended::Multiply(bool negative, Unpacked a, Unpacked b) {
    Wide product = MultiplyWide(a.significand, b.significand);
    int exponent = a.exponent + b.exponent;
    if ((product.high & extended_format::kIntegerBit) != 0) {
        ++exponent;
    } else {
        product.high = (product.high << 1) | (product.low >> 63);
        product.low <<= 1;
    }
    return Round(negative, exponent, product);
}

inline SoftExtended SoftExtended::Divide(bool negative, Unpacked a, Unpacked b) {
    // A dividend below the divisor in the high word, so that the quotient has exactly 64 bits.
    int exponent = a.exponent - b.exponent;
    Wide dividend;
    if (a.significand >= b.significand) {
        dividend = Wide{a.significand >> 1, a.significand << 63};
    } else {
        dividend = Wide{a.significand, 0};
        --exponent;
    }
    std::uint64_t remainder;
    const std::uint64_t quotient = DivideWide(dividend, b.significand, remainder);
    // The remainder against half the divisor gives the bit below the quotient and the rest.
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    std::uint64_t below = 0;
    if (remainder != 0) {
        const std::uint64_t other = b.significand - remainder;
        below = remainder > other ? kHalf | 1 : remainder == other ? kHalf : 1;
    }
    return Round(negative, exponent, Wide{quotient, below});
}

inline SoftExtended operator*(SoftExtended a, SoftExtended b) {
    if (!a.IsNormal() || !b.IsNormal()) {
        return SoftExtended::MultiplySpecial(a, b);
    }
    return SoftExtended::Multiply(a.SignBit() != b.SignBit(), a.UnpackNormal(), b.UnpackNormal());
}

inline SoftExtended operator/(SoftExtended a, SoftExtended b) {
    if (!a.IsNormal() || !b.IsNormal()) {
        return SoftExtended::DivideSpecial(a, b);
    }
    return SoftExtended::Divide(a.SignBit() != b.SignBit(), a.UnpackNormal(), b.UnpackNormal());
}

} // namespace leontief
