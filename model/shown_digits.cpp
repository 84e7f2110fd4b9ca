#include "shown_digits.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "big_natural.h"
#include "double_parts.h"

namespace leontief {

namespace {

// The table, formed when compiling from exact whole numbers: 5^n for n >= 0 (10^n = 5^n x 2^n),
// and floor(2^kWidth / 5^-n) for n < 0, each cut to its first 128 bits. Cutting a floor to its
// first bits is the floor of the exact value, so every entry is the truncation of 10^n.
class ScaledPowers {
public:
    constexpr ScaledPowers() : table_() {
        Words five{};
        five[0] = 1;
        for (int n = 0; n <= kGreatestPower; ++n) {
            table_.entry[n - kLeastPower] = FirstBits(five, n);
            MultiplyByFive(five);
        }
        Words reciprocal{};
        reciprocal[kWidth / 32] = std::uint32_t{1} << (kWidth % 32);
        for (int n = -1; n >= kLeastPower; --n) {
            DivideByFive(reciprocal);
            table_.entry[n - kLeastPower] = FirstBits(reciprocal, n - kWidth);
        }
    }

    constexpr const detail::ScaledPowerTable& Table() const { return table_; }

private:
    // 5^338 has 785 bits; 2^kWidth / 5^294 keeps more than 128 of them.
    static constexpr int kWidth = 832;
    static constexpr int kWords = kWidth / 32 + 1;
    struct Words {
        std::uint32_t word[kWords];
        constexpr std::uint32_t& operator[](int at) { return word[at]; }
        constexpr std::uint32_t operator[](int at) const { return word[at]; }
    };

    static constexpr void MultiplyByFive(Words& number) {
        std::uint64_t carry = 0;
        for (int at = 0; at < kWords; ++at) {
            carry += std::uint64_t{number[at]} * 5;
            number[at] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
    }

    static constexpr void DivideByFive(Words& number) {
        std::uint64_t rest = 0;
        for (int at = kWords; at-- > 0;) {
            rest = (rest << 32) | number[at];
            number[at] = static_cast<std::uint32_t>(rest / 5);
            rest %= 5;
        }
    }

    // The 32 bits of number from bit `from` up; bits below bit 0 read as zeros.
    static constexpr std::uint64_t WordAt(const Words& number, int from) {
        const int first = from >= 0 ? from / 32 : -((31 - from) / 32); // rounded down
        const auto word = [&number](int at) {
            return at >= 0 && at < kWords ? std::uint64_t{number[at]} : std::uint64_t{0};
        };
        return ((word(first) | word(first + 1) << 32) >> (from - first * 32)) & 0xFFFFFFFFu;
    }

    // number x 2^power as its first 128 bits and their power of two.
    static constexpr ScaledPower FirstBits(const Words& number, int power) {
        int topWord = kWords - 1;
        while (number[topWord] == 0) {
            --topWord;
        }
        int top = topWord * 32 + 31;
        while ((number[topWord] >> (top % 32)) == 0) {
            --top;
        }
        const int from = top - 127;
        return ScaledPower{(WordAt(number, from + 96) << 32) | WordAt(number, from + 64),
                           (WordAt(number, from + 32) << 32) | WordAt(number, from), power + from};
    }

    detail::ScaledPowerTable table_;
};

} // namespace

constexpr detail::ScaledPowerTable detail::kScaledPowerTable = ScaledPowers().Table();

ScaledPower ScaledPowerOfTen(int n) {
    return detail::kScaledPowerTable.entry[n - kLeastPower];
}

namespace {

// The exact route.

constexpr int kFormedDigits = 18;

// One unit more in the last of the first count digits; a carry out of the first turns them into
// 1 followed by zeros and adds one to the decimal exponent e.
void RoundUp(char* digits, int count, int& e) {
    int at = count - 1;
    while (at >= 0 && digits[at] == '9') {
        digits[at--] = '0';
    }
    if (at >= 0) {
        ++digits[at];
    } else {
        digits[0] = '1';
        ++e;
    }
}

// The first 18 significant digits of the magnitude (finite and not zero), rounded to nearest
// with ties to even, and the decimal exponent e with magnitude ~ 0.d1d2... x 10^e. The double is
// m x 2^k exactly, so its decimal digits are those of the whole number m x 2^k, or of m x 5^-k
// with the point moved -k places; they are formed exactly and rounded once.
int SignificantDigits(double magnitude, char (&digits)[kFormedDigits]) {
    const DoubleParts parts = PartsOf(magnitude);
    const std::uint64_t m = parts.significand;
    const int k = parts.power;
    // The number and its digits in this thread's room, which the next number takes over: a
    // text costs no allocation for them.
    thread_local BigNatural whole;
    thread_local std::string all;
    whole.Clear();
    // m * 2^k, or m * 5^-k (under 2.33 bits a factor), in words of 32 bits, and one to spare.
    whole.Reserve(static_cast<std::size_t>(k >= 0 ? 53 + k : 53 - k * 7 / 3) / 32 + 2);
    whole.MultiplyAdd(1, static_cast<std::uint32_t>(m >> 32));
    whole.ShiftLeft(32);
    whole.MultiplyAdd(1, static_cast<std::uint32_t>(m));
    if (k >= 0) {
        whole.ShiftLeft(k);
    } else {
        whole.MultiplyByPowerOfFive(-k);
    }
    std::move(whole).DecimalDigitsInto(all);
    int e = static_cast<int>(all.size()) + (k < 0 ? k : 0);

    // The first 18 digits, padded with zeros, straight into digits.
    const std::size_t first = std::min(all.size(), static_cast<std::size_t>(kFormedDigits));
    std::memcpy(digits, all.data(), first);
    std::memset(digits + first, '0', kFormedDigits - first);
    if (all.size() > kFormedDigits) {
        // To nearest, ties to even, on what follows the 18th digit.
        const char next = all[kFormedDigits];
        const bool beyond = all.find_first_not_of('0', kFormedDigits + 1) != std::string::npos;
        const bool odd = (digits[kFormedDigits - 1] - '0') % 2 != 0;
        if (next > '5' || (next == '5' && (beyond || odd))) {
            RoundUp(digits, kFormedDigits, e);
        }
    }
    return e;
}

} // namespace

void ShownDigitsExactly(double magnitude, ShownDigits& shown) {
    char digits[kFormedDigits];
    int e = SignificantDigits(magnitude, digits);

    // Keep 15 digits: round half up on the 16th of the 18 formed ones.
    if (digits[kShownDigits] >= '5') {
        RoundUp(digits, kShownDigits, e);
    }
    int m = kShownDigits;
    while (digits[m - 1] == '0') {
        --m;
    }
    std::memcpy(shown.digits, digits, kShownDigits);
    std::memset(shown.digits + kShownDigits, '0', kShownDigitRoom - kShownDigits);
    shown.count = m;
    shown.exponent = e;
}

} // namespace leontief
