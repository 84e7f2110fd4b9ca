// Whole numbers of any size for exact decimal conversions: the few operations that reading and
// writing number texts need, in base 2^32.
//   BigNatural::FromDigits("12345678901234567890").DecimalDigits() -> "12345678901234567890"
//   n.MultiplyByPowerOfFive(3) multiplies by 125; n.ShiftLeft(2) by 4
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace leontief {

// A whole number in base 2^32, least significant word first, no leading zero word.
class BigNatural {
public:
    // Expects decimal digits only; nothing is checked. An empty text or one of zeros alone gives
    // zero, which is held as no words at all.
    static BigNatural FromDigits(std::string_view digits) {
        BigNatural n;
        std::size_t at = 0;
        // Nine digits at a time: 10^9 fits a word.
        while (at < digits.size()) {
            // The scale grows with the digits actually taken, so a short last chunk fits:
            // "1234567890" becomes 123456789 * 10 + 0.
            std::uint32_t chunk = 0, scale = 1;
            for (int k = 0; k < 9 && at < digits.size(); ++k, ++at) {
                chunk = chunk * 10 + static_cast<std::uint32_t>(digits[at] - '0');
                scale *= 10;
            }
            n.MultiplyAdd(scale, chunk);
        }
        return n;
    }

    // The carry cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is below 2^64. There is no trimming, so
    // a zero factor would leave leading zero words in a non-zero number.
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
        // The largest power of five that fits a word; 5^14 is above 2^32. For k = 16 this takes
        // one step of 5^13 and then a factor of 125.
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
        // Zero must return here, or the insertion below would give it leading zero words.
        if (words_.empty() || bits <= 0) {
            return;
        }
        const auto wordShift = static_cast<std::size_t>(bits / 32);
        const int bitShift = static_cast<int>(bits % 32);
        // Without this test a multiple of 32 would shift a word by 32, which is undefined. A shift
        // by 35 moves the bits by 3, then adds one zero word at the bottom.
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
        // Runs from the top word down, since each word's lowest bit becomes the highest bit of the
        // word below.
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
            // Taken in 64 bits because a word of 0xFFFFFFFF plus a borrow is 2^32, which would
            // wrap to 0 in 32 bits.
            const std::uint64_t taken =
                std::uint64_t{k < other.words_.size() ? other.words_[k] : 0u} + borrow;
            borrow = std::uint64_t{words_[k]} < taken ? 1u : 0u;
            words_[k] = static_cast<std::uint32_t>(std::uint64_t{words_[k]} - taken);
        }
        Trim();
    }

    // True when a >= b. Comparing word counts first is valid only because neither number has
    // leading zero words.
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

    // Zero has length 0; 2^32, held as the words 0 and 1, has 32 + 1 = 33.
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

    // Bits above the top word read as 0; the position must not be negative.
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
        // The left shift drops the bits from position at upwards: for at = 35, word 1 is shifted
        // by 29 and keeps its lowest 3 bits. The test of part avoids a shift by 32.
        return part != 0 && whole < words_.size() && (words_[whole] << (32 - part)) != 0;
    }

    bool IsZero() const { return words_.empty(); }

    // Zero, its room kept.
    void Clear() { words_.clear(); }

    // Divides by a non-zero divisor in place; returns the remainder.
    std::uint32_t DivideSmall(std::uint32_t divisor) {
        std::uint64_t rest = 0;
        for (std::size_t k = words_.size(); k-- > 0;) {
            // The remainder carried down is below the divisor, so each quotient fits a word.
            rest = (rest << 32) | words_[k];
            words_[k] = static_cast<std::uint32_t>(rest / divisor);
            rest %= divisor;
        }
        Trim();
        return static_cast<std::uint32_t>(rest);
    }

    // Room for a number of words words, so that the operations need not grow it step by step.
    void Reserve(std::size_t words) { words_.reserve(words); }

    // The decimal digits, the most significant first, without leading zeros ("0" for zero).
    std::string DecimalDigits() const& {
        BigNatural copy = *this;
        return std::move(copy).DecimalDigits();
    }

    // The same, using the number up instead of a copy of it.
    std::string DecimalDigits() && {
        std::string digits;
        std::move(*this).DecimalDigitsInto(digits);
        return digits;
    }

    // The same into digits, whose room is kept for the next number.
    void DecimalDigitsInto(std::string& digits) && {
        BigNatural& rest = *this;
        std::string& reversed = digits;
        reversed.clear();
        reversed.reserve(words_.size() * 10 + 9); // 2^32 has 10 digits
        do {
            // Nine digits at a time: 10^9 fits a word.
            std::uint32_t chunk = rest.DivideSmall(1000000000u);
            for (int k = 0; k < 9 && (chunk != 0 || !rest.IsZero()); ++k, chunk /= 10) {
                reversed += static_cast<char>('0' + chunk % 10);
            }
        } while (!rest.IsZero());
        if (reversed.empty()) {
            reversed = "0";
        }
        std::reverse(reversed.begin(), reversed.end());
    }

private:
    // Restores the rule of no leading zero word, on which IsZero, NotBelow and BitLength rely.
    void Trim() {
        while (!words_.empty() && words_.back() == 0) {
            words_.pop_back();
        }
    }

    std::vector<std::uint32_t> words_;
};

} // namespace leontief
