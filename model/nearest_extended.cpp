#include "nearest_extended.h"

#include <cstdint>
#include <string>
#include <vector>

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

// A whole number in base 2^32, least significant word first, no leading zero word.
class BigNatural {
public:
    static BigNatural FromDigits(std::string_view digits) {
        BigNatural n;
        std::size_t at = 0;
        // Nine digits at a time: 10^9 fits a word.
        while (at < digits.size()) {
            std::uint32_t chunk = 0, scale = 1;
            for (int k = 0; k < 9 && at < digits.size(); ++k, ++at) {
                chunk = chunk * 10 + static_cast<std::uint32_t>(digits[at] - '0');
                scale *= 10;
            }
            n.MultiplyAdd(scale, chunk);
        }
        return n;
    }

    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& word : words_) {
            carry += std::uint64_t{word} * factor;
            word = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0) {
            words_.push_back(static_cast<std::uint32_t>(carry));
        }
    }

    void MultiplyByPowerOfFive(long long k) {
        constexpr std::uint32_t kFiveToThe13 = 1220703125u;
        for (; k >= 13; k -= 13) {
            MultiplyAdd(kFiveToThe13, 0);
        }
        std::uint32_t rest = 1;
        for (; k > 0; --k) {
            rest *= 5;
        }
        MultiplyAdd(rest, 0);
    }

    void ShiftLeft(long long bits) {
        if (words_.empty() || bits <= 0) {
            return;
        }
        const auto wordShift = static_cast<std::size_t>(bits / 32);
        const int bitShift = static_cast<int>(bits % 32);
        if (bitShift != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& word : words_) {
                const std::uint32_t next = word >> (32 - bitShift);
                word = (word << bitShift) | carry;
                carry = next;
            }
            if (carry != 0) {
                words_.push_back(carry);
            }
        }
        words_.insert(words_.begin(), wordShift, 0);
    }

    void ShiftRightOne() {
        std::uint32_t carry = 0;
        for (std::size_t k = words_.size(); k-- > 0;) {
            const std::uint32_t next = words_[k] << 31;
            words_[k] = (words_[k] >> 1) | carry;
            carry = next;
        }
        Trim();
    }

    // *this -= other, other <= *this.
    void Subtract(const BigNatural& other) {
        std::uint32_t borrow = 0;
        for (std::size_t k = 0; k < words_.size(); ++k) {
            const std::uint64_t taken =
                std::uint64_t{k < other.words_.size() ? other.words_[k] : 0u} + borrow;
            borrow = std::uint64_t{words_[k]} < taken ? 1u : 0u;
            words_[k] = static_cast<std::uint32_t>(std::uint64_t{words_[k]} - taken);
        }
        Trim();
    }

    friend bool NotBelow(const BigNatural& a, const BigNatural& b) {
        if (a.words_.size() != b.words_.size()) {
            return a.words_.size() > b.words_.size();
        }
        for (std::size_t k = a.words_.size(); k-- > 0;) {
            if (a.words_[k] != b.words_[k]) {
                return a.words_[k] > b.words_[k];
            }
        }
        return true;
    }

    long long BitLength() const {
        if (words_.empty()) {
            return 0;
        }
        long long bits = static_cast<long long>(words_.size() - 1) * 32;
        for (std::uint32_t top = words_.back(); top != 0; top >>= 1) {
            ++bits;
        }
        return bits;
    }

    bool Bit(long long at) const {
        const auto word = static_cast<std::size_t>(at / 32);
        return word < words_.size() && ((words_[word] >> (at % 32)) & 1u) != 0;
    }

    bool AnyBitBelow(long long at) const {
        const auto whole = static_cast<std::size_t>(at / 32);
        for (std::size_t k = 0; k < whole && k < words_.size(); ++k) {
            if (words_[k] != 0) {
                return true;
            }
        }
        const int part = static_cast<int>(at % 32);
        return part != 0 && whole < words_.size() && (words_[whole] << (32 - part)) != 0;
    }

    bool IsZero() const { return words_.empty(); }

private:
    void Trim() {
        while (!words_.empty() && words_.back() == 0) {
            words_.pop_back();
        }
    }

    std::vector<std::uint32_t> words_;
};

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
