/*
 * Finds the extended value nearest to a decimal number using whole-number arithmetic alone. The
 * number is held as a fraction of two Naturals, so nothing is lost before the final rounding. Bit
 * lengths and one comparison give the binary exponent, which fixes the weight of the last
 * significand bit. Long division in base 2 then yields up to 64 quotient bits, and its remainder
 * decides the rounding. Natural keeps zero as an empty word list; its comparisons and bit lengths
 * rely on that and on a nonzero top word.
 */
#include "exact_decimal.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace exact {

namespace {

// Extended format: 64-bit significand, largest exponent 16383, smallest subnormal 2^-16445.
constexpr int kSignificandBits = 64;
constexpr int kMaxExponent = 16383;
constexpr int kBias = 16383;
// This is -16382 - 63: the last of 64 significand bits when the leading one stands at the smallest
// normal exponent.
constexpr int kLowestUnitExponent = -16445;
constexpr leontief::ExtendedBits kZero{0, 0};
constexpr leontief::ExtendedBits kInfinity{0x7FFF, std::uint64_t{1} << 63};

// A whole number >= 0 in base 2^32, least significant word first, without leading zero words.
class Natural {
public:
    explicit Natural(std::uint32_t value = 0) {
        if (value != 0) {
            words_.push_back(value);
        }
    }

    static Natural FromDigits(std::string_view digits) {
        Natural n;
        // Leading zeros leave the word list empty. The characters are not checked, so callers must
        // pass digits only.
        for (char digit : digits) {
            n.MultiplyAdd(10, static_cast<std::uint32_t>(digit - '0'));
        }
        return n;
    }

    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        // The product cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is below 2^64, and the new carry
        // fits in 32 bits again.
        for (std::uint32_t& word : words_) {
            const std::uint64_t product = std::uint64_t{word} * factor + carry;
            word = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            words_.push_back(static_cast<std::uint32_t>(carry));
        }
        Trim();
    }

    void MultiplyByPowerOfTen(int k) {
        // 10^9 is the largest power of ten that fits in a word; k = 20 takes two such steps and
        // two by 10.
        for (; k >= 9; k -= 9) {
            MultiplyAdd(1000000000u, 0);
        }
        for (; k > 0; --k) {
            MultiplyAdd(10, 0);
        }
    }

    // Needs bits >= 0. Zero returns early, since pushing low zero words for it would break the
    // no-leading-zeros rule.
    Natural ShiftedLeft(int bits) const {
        Natural shifted;
        if (words_.empty()) {
            return shifted;
        }
        const int wordShift = bits / 32;
        const int bitShift = bits % 32;
        shifted.words_.assign(static_cast<std::size_t>(wordShift), 0);
        std::uint32_t carry = 0;
        for (std::uint32_t word : words_) {
            // A whole-word shift is handled apart because shifting a 32-bit word by 32 is
            // undefined.
            shifted.words_.push_back(bitShift == 0 ? word : (word << bitShift) | carry);
            carry = bitShift == 0 ? 0 : word >> (32 - bitShift);
        }
        if (carry != 0) {
            shifted.words_.push_back(carry);
        }
        return shifted;
    }

    int BitLength() const {
        if (words_.empty()) {
            return 0;
        }
        int bits = static_cast<int>(words_.size() - 1) * 32;
        for (std::uint32_t top = words_.back(); top != 0; top >>= 1) {
            ++bits;
        }
        return bits;
    }

    bool IsZero() const { return words_.empty(); }

    friend int Compare(const Natural& a, const Natural& b) {
        if (a.words_.size() != b.words_.size()) {
            return a.words_.size() < b.words_.size() ? -1 : 1;
        }
        // With equal word counts, the most significant differing word decides.
        for (std::size_t k = a.words_.size(); k-- > 0;) {
            if (a.words_[k] != b.words_[k]) {
                return a.words_[k] < b.words_[k] ? -1 : 1;
            }
        }
        return 0;
    }

    // *this -= other, with *this >= other.
    void Subtract(const Natural& other) {
        std::int64_t borrow = 0;
        for (std::size_t k = 0; k < words_.size(); ++k) {
            std::int64_t difference = std::int64_t{words_[k]} - borrow -
                                      (k < other.words_.size() ? std::int64_t{other.words_[k]} : 0);
            borrow = difference < 0 ? 1 : 0;
            if (difference < 0) {
                difference += std::int64_t{1} << 32;
            }
            words_[k] = static_cast<std::uint32_t>(difference);
        }
        Trim();
    }

private:
    void Trim() {
        while (!words_.empty() && words_.back() == 0) {
            words_.pop_back();
        }
    }

    std::vector<std::uint32_t> words_;
};

// Compares a with b x 2^shift, shift of either sign.
int CompareScaled(const Natural& a, const Natural& b, int shift) {
    // A negative shift is moved to the other side, so both sides stay whole numbers.
    return shift >= 0 ? Compare(a, b.ShiftedLeft(shift)) : Compare(a.ShiftedLeft(-shift), b);
}

} // namespace

leontief::ExtendedBits ExactNearestExtended(std::string_view digits, int p) {
    // The value is numerator / denominator, both whole numbers.
    Natural numerator = Natural::FromDigits(digits);
    if (numerator.IsZero()) {
        return kZero;
    }
    Natural denominator(1);
    if (p >= 0) {
        numerator.MultiplyByPowerOfTen(p);
    } else {
        denominator.MultiplyByPowerOfTen(-p);
    }

    // 2^e <= value < 2^(e+1).
    int e = numerator.BitLength() - denominator.BitLength();
    // The difference of bit lengths is either e or e + 1. For 1/10 it is 1 - 4 = -3; since 8 < 10,
    // e becomes -4.
    if (CompareScaled(numerator, denominator, e) < 0) {
        --e;
    }
    if (e > kMaxExponent) {
        return kInfinity;
    }

    // The unit of the last significand bit: 64 bits below 2^(e+1), never below the smallest
    // subnormal. The significand is value / 2^unit, rounded to a whole number.
    int unit = std::max(e - (kSignificandBits - 1), kLowestUnitExponent);
    Natural rest = unit >= 0 ? numerator : numerator.ShiftedLeft(-unit);
    const Natural divisor = unit >= 0 ? denominator.ShiftedLeft(unit) : denominator;

    std::uint64_t significand = 0;
    // The quotient is below 2^64 because unit >= e - 63, so 64 steps suffice. Before each step
    // rest is below divisor x 2^(bit + 1), hence one subtraction per bit is enough.
    for (int bit = kSignificandBits - 1; bit >= 0; --bit) {
        const Natural part = divisor.ShiftedLeft(bit);
        if (Compare(rest, part) >= 0) {
            rest.Subtract(part);
            significand |= std::uint64_t{1} << bit;
        }
    }

    // To nearest, ties to even.
    const int half = Compare(rest.ShiftedLeft(1), divisor);
    // For 0.1 the division leaves 0.8 of a unit, so the last hex digit goes from C to D.
    if (half > 0 || (half == 0 && (significand & 1) != 0)) {
        // Adding 1 to 64 set bits would wrap to 0; 2^64 units are instead written as 2^63 units of
        // twice the size.
        if (significand == std::numeric_limits<std::uint64_t>::max()) {
            significand = std::uint64_t{1} << (kSignificandBits - 1);
            ++unit;
        } else {
            ++significand;
        }
    }
    if (significand == 0) {
        return kZero;
    }
    // The leading bit's exponent is taken after rounding, which may have raised it. For 25000,
    // unit is -49 and top is 14, giving 14 + 16383 = 0x400D.
    int top = unit;
    for (std::uint64_t s = significand; s > 1; s >>= 1) {
        ++top;
    }
    // Catches a value below 2^16384 that rounded up to it, which the earlier check on e lets
    // through.
    if (top > kMaxExponent) {
        return kInfinity;
    }
    // Below 64 bits only at the smallest unit: a subnormal, biased exponent 0.
    const bool normal = (significand >> (kSignificandBits - 1)) != 0;
    // A subnormal that rounds up to 2^63 units counts as normal: top is -16382 and the biased
    // exponent 1.
    return leontief::ExtendedBits{static_cast<std::uint16_t>(normal ? top + kBias : 0),
                                  significand};
}

} // namespace exact
