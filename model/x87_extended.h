// The extended type over the compiler's long double where that is the x87 80-bit format: every
// operation is one instruction of the unit, so the speed and the bits are the hardware's. The
// caller holds the unit at 64-bit precision, to nearest (ExtendedPrecisionScope).
#pragma once

#include <cstdint>
#include <cstring>

#include "extended_bits.h"

namespace leontief {

class X87Extended {
public:
    // The default constructor leaves zero, through value_'s initializer; FromBits, FromInteger and
    // Of start from that and then overwrite it.
    X87Extended() = default;
    X87Extended(double value) : value_(value) {} // NOLINT: widens exactly, as long double does

    static X87Extended FromBits(ExtendedBits bits) {
        // The format is little-endian: the significand fills bytes 0 to 7, and the sign and
        // exponent follow at byte 8. For 1.0 these are 2^63 and 0x3FFF. A long double is stored
        // with padding after its ten value bytes, which neither this nor Bits touches.
        X87Extended e;
        std::memcpy(&e.value_, &bits.significand, sizeof bits.significand);
        std::memcpy(reinterpret_cast<unsigned char*>(&e.value_) + 8, &bits.signAndExponent,
                    sizeof bits.signAndExponent);
        return e;
    }
    static X87Extended FromInteger(std::uint64_t value) {
        X87Extended e;
        // The 64-bit significand holds every uint64_t exactly. Passing through the double
        // constructor instead would round 2^64 - 1 up to 2^64.
        e.value_ = static_cast<long double>(value);
        return e;
    }

    ExtendedBits Bits() const {
        ExtendedBits bits;
        std::memcpy(&bits.significand, &value_, sizeof bits.significand);
        std::memcpy(&bits.signAndExponent, reinterpret_cast<const unsigned char*>(&value_) + 8,
                    sizeof bits.signAndExponent);
        return bits;
    }
    explicit operator double() const { return static_cast<double>(value_); }

    bool IsNaN() const { return value_ != value_; }
    // Infinity minus itself is NaN, which differs from itself, while a finite value gives 0 != 0,
    // which is false. NaN would pass the same test, so it is ruled out first.
    bool IsInfinite() const { return !IsNaN() && (value_ - value_) != (value_ - value_); }
    // Read from the bits because a comparison with zero would miss -0; Abs relies on this to turn
    // -0 into +0.
    bool SignBit() const { return (Bits().signAndExponent & extended_format::kSign) != 0; }

    friend X87Extended operator-(X87Extended a) { return Of(-a.value_); }
    friend X87Extended Abs(X87Extended a) { return a.SignBit() ? -a : a; }
    friend X87Extended operator+(X87Extended a, X87Extended b) { return Of(a.value_ + b.value_); }
    friend X87Extended operator-(X87Extended a, X87Extended b) { return Of(a.value_ - b.value_); }
    friend X87Extended operator*(X87Extended a, X87Extended b) { return Of(a.value_ * b.value_); }
    friend X87Extended operator/(X87Extended a, X87Extended b) { return Of(a.value_ / b.value_); }
    X87Extended& operator+=(X87Extended other) { return *this = *this + other; }
    X87Extended& operator-=(X87Extended other) { return *this = *this - other; }
    X87Extended& operator*=(X87Extended other) { return *this = *this * other; }
    X87Extended& operator/=(X87Extended other) { return *this = *this / other; }

    friend bool operator==(X87Extended a, X87Extended b) { return a.value_ == b.value_; }
    friend bool operator!=(X87Extended a, X87Extended b) { return a.value_ != b.value_; }
    friend bool operator<(X87Extended a, X87Extended b) { return a.value_ < b.value_; }
    friend bool operator>(X87Extended a, X87Extended b) { return a.value_ > b.value_; }
    friend bool operator<=(X87Extended a, X87Extended b) { return a.value_ <= b.value_; }
    friend bool operator>=(X87Extended a, X87Extended b) { return a.value_ >= b.value_; }

private:
    // Results are stored directly: the public constructor takes a double and would cut the 64-bit
    // significand to 53 bits.
    static X87Extended Of(long double value) {
        X87Extended e;
        e.value_ = value;
        return e;
    }

    long double value_ = 0;
};

} // namespace leontief
