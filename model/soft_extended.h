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

class SoftExtendedDivisor;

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

    // A divisor prepared for many divisions (below).
    using Divisor = SoftExtendedDivisor;
    friend SoftExtended operator/(SoftExtended a, const SoftExtendedDivisor& b);
    friend class SoftExtendedDivisor;
    SoftExtended& operator+=(SoftExtended other) { return *this = *this + other; }
    SoftExtended& operator-=(SoftExtended other) { return *this = *this - other; }
    SoftExtended& operator*=(SoftExtended other) { return *this = *this * other; }
    SoftExtended& operator/=(SoftExtended other) { return *this = *this / other; }

    friend bool operator==(SoftExtended a, SoftExtended b) {
        if (a.IsNormal() && b.IsNormal()) {
            return a.bits_ == b.bits_;
        }
        return EqualSpecial(a, b);
    }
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
    static SoftExtended Divide(bool negative, Unpacked a, Unpacked b, const std::uint64_t* inverse);
    static Wide AlignFar(std::uint64_t significand, int shift);

    // The cold paths: zeros, subnormals, infinities, NaNs and results beyond the normal range.
    static SoftExtended AddSpecial(SoftExtended a, SoftExtended b, bool subtract);
    static SoftExtended MultiplySpecial(SoftExtended a, SoftExtended b);
    static SoftExtended DivideSpecial(SoftExtended a, SoftExtended b);
    static SoftExtended RoundBeyondNormal(bool negative, int field, Wide s);
    static SoftExtended FromDoubleSpecial(std::uint64_t bits);
    static bool EqualSpecial(SoftExtended a, SoftExtended b);
    double ToDoubleSpecial() const;
    bool Unpack(Unpacked& out) const; // false for zero

    ExtendedBits bits_;
};

// A divisor prepared for many divisions, as the pivot of an exchange step is: with the
// reciprocal of its significand, each quotient takes two multiplications, not a division.
class SoftExtendedDivisor {
public:
    explicit SoftExtendedDivisor(SoftExtended value);
    SoftExtended Value() const { return value_; }
    bool IsZero() const { return value_.Bits().significand == 0; }
    friend SoftExtended operator/(SoftExtended a, const SoftExtendedDivisor& b);

private:
    SoftExtended value_;
    std::uint64_t inverse_ = 0;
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
    // 53 of the 64 bits stay; the 11 below decide the rounding. The kept bits are added to the
    // exponent field with their leading one, so that a carry out of them (and into infinity)
    // lands in the exponent by itself.
    const std::uint64_t kept = bits_.significand >> 11;
    const std::uint64_t rest = bits_.significand & 0x7FF;
    const std::uint64_t up = (rest > 0x400 ? 1u : 0u) | ((rest == 0x400 ? 1u : 0u) & kept);
    const std::uint64_t bits = (SignBit() ? std::uint64_t{1} << 63 : 0) +
                               (static_cast<std::uint64_t>(exponent + 1022) << 52) + kept + up;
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
    s.high += (s.low > kHalf ? 1u : 0u) | ((s.low == kHalf ? 1u : 0u) & s.high);
    if (s.high == 0) {
        // All ones rounded up: the next power of two, perhaps infinity.
        s.high = extended_format::kIntegerBit;
        if (++field == extended_format::kInfiniteField) {
            return Pack(negative, field, extended_format::kIntegerBit);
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
    // Which operand is larger, whether the signs agree, whether the sum carries and how far a
    // difference cancels all follow the data, so they are selected, not branched on: only the
    // rare cases (operands far apart, a cancellation of a whole word) take a branch.
    const bool swap =
        (a.exponent < b.exponent) | ((a.exponent == b.exponent) & (a.significand < b.significand));
    const std::uint64_t swapMask = 0 - static_cast<std::uint64_t>(swap);
    const std::uint64_t larger = (a.significand & ~swapMask) | (b.significand & swapMask);
    const std::uint64_t smaller = (b.significand & ~swapMask) | (a.significand & swapMask);
    const int largerExponent = swap ? b.exponent : a.exponent;
    const int shift = swap ? a.exponent - b.exponent : b.exponent - a.exponent;
    const bool resultNegative = swap ? bNegative : negative;
    const bool sameSign = negative == bNegative;

    // The smaller operand aligned below the larger one, in a second word; what falls beyond
    // that word only counts as a non-zero rest.
    Wide aligned;
    if (-shift < 64) {
        aligned = Wide{smaller >> -shift, (smaller << (63 + shift)) << 1};
    } else {
        aligned = AlignFar(smaller, -shift);
    }

    // Both the sum and the difference, then the one the signs ask for.
    const std::uint64_t sumHigh = larger + aligned.high;
    const std::uint64_t carry = sumHigh < larger ? 1u : 0u;
    const std::uint64_t differenceLow = 0 - aligned.low;
    const std::uint64_t differenceHigh = larger - aligned.high - (aligned.low != 0 ? 1u : 0u);
    const std::uint64_t signMask = 0 - static_cast<std::uint64_t>(sameSign);
    Wide result{(sumHigh & signMask) | (differenceHigh & ~signMask),
                (aligned.low & signMask) | (differenceLow & ~signMask)};
    const std::uint64_t over = carry & signMask;

    int exponent = largerExponent;
    if (result.high == 0 && over == 0) {
        if (result.low == 0) {
            return SoftExtended(); // an exact cancellation is +0 when rounding to nearest
        }
        result = Wide{result.low, 0};
        exponent -= 64;
    }
    // A carry: one place to the right, the bit shifted out kept. A cancellation: as many places
    // to the left as the top word has leading zeros.
    const std::uint64_t overMask = 0 - over;
    const Wide right{(result.high >> 1) | extended_format::kIntegerBit,
                     (result.high << 63) | (result.low >> 1) | (result.low & 1)};
    const int zeros = over != 0 ? 0 : LeadingZeros(result.high);
    const Wide left{(result.high << zeros) | ((result.low >> 1) >> (63 - zeros)),
                    result.low << zeros};
    result = Wide{(right.high & overMask) | (left.high & ~overMask),
                  (right.low & overMask) | (left.low & ~overMask)};
    exponent += static_cast<int>(over) - zeros;
    return Round(resultNegative, exponent, result);
}

inline SoftExtended SoftExtended::Multiply(bool negative, Unpacked a, Unpacked b) {
    Wide product = MultiplyWide(a.significand, b.significand);
    // The product of two significands in [1, 2) is in [1, 4): one place to the left when below 2.
    const int below = static_cast<int>(1 - (product.high >> 63));
    product.high = (product.high << below) | ((product.low >> 63) & static_cast<unsigned>(below));
    product.low <<= below;
    const int exponent = a.exponent + b.exponent + 1 - below;
    return Round(negative, exponent, product);
}

inline SoftExtended SoftExtended::Divide(bool negative, Unpacked a, Unpacked b,
                                         const std::uint64_t* inverse) {
    // A dividend below the divisor in the high word, so that the quotient has exactly 64 bits.
    const bool notBelow = a.significand >= b.significand;
    const int exponent = a.exponent - b.exponent - (notBelow ? 0 : 1);
    const Wide dividend{notBelow ? a.significand >> 1 : a.significand,
                        notBelow ? a.significand << 63 : 0};
    std::uint64_t remainder;
    const std::uint64_t quotient =
        inverse ? DivideWideByInverse(dividend, b.significand, *inverse, remainder)
                : DivideWide(dividend, b.significand, remainder);
    // The remainder against half the divisor gives the bit below the quotient and the rest.
    const std::uint64_t other = b.significand - remainder;
    const std::uint64_t nonZero = remainder != 0 ? 1u : 0u;
    const std::uint64_t below = (((remainder >= other ? 1u : 0u) & nonZero) << 63) |
                                (nonZero & (remainder != other ? 1u : 0u));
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
    return SoftExtended::Divide(a.SignBit() != b.SignBit(), a.UnpackNormal(), b.UnpackNormal(),
                                nullptr);
}

inline SoftExtendedDivisor::SoftExtendedDivisor(SoftExtended value) : value_(value) {
    if (value.IsNormal()) {
        inverse_ = InverseOf(value.bits_.significand);
    }
}

inline SoftExtended operator/(SoftExtended a, const SoftExtendedDivisor& b) {
    if (!a.IsNormal() || !b.value_.IsNormal()) {
        return SoftExtended::DivideSpecial(a, b.value_);
    }
    return SoftExtended::Divide(a.SignBit() != b.value_.SignBit(), a.UnpackNormal(),
                                b.value_.UnpackNormal(), &b.inverse_);
}

} // namespace leontief
