#include "shown_digits.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "big_natural.h"
#include "double_parts.h"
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

namespace {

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
// 10^(E0 + 2), so n = 14 - E0 puts y in [10^14, 10^16); where Y's whole part reaches 10^15, n - 1
// puts it in [10^14, 10^15). (b x 78913) >> 18 is floor(b log10 2) for every b of a double; an R
// outside 10^14 to 10^15 would go to the exact route all the same.

constexpr std::uint64_t kLeastShown = 100000000000000;     // 10^14
constexpr std::uint64_t kBeyondShown = 1000000000000000;   // 10^15
constexpr std::uint64_t kTwoTo60 = std::uint64_t{1} << 60; // 0.5005 = 1001 / 2000
constexpr std::uint64_t kHalfUpOffset = 1001 * (kTwoTo60 / 125) + 1001 * (kTwoTo60 % 125) / 125;
constexpr std::uint64_t kUncertainLowWord = ~std::uint64_t{0} - 1; // 2^64 - 2

// The table, formed when compiling from exact whole numbers: 5^n for n >= 0 (10^n = 5^n x 2^n),
// and floor(2^kWidth / 5^-n) for n < 0, each cut to its first 128 bits. Cutting a floor to its
// first bits is the floor of the exact value, so every entry is the truncation of 10^n.
class ScaledPowers {
public:
    constexpr ScaledPowers() : entries_() {
        Words five{};
        five[0] = 1;
        for (int n = 0; n <= kGreatestPower; ++n) {
            entries_[n - kLeastPower] = FirstBits(five, n);
            MultiplyByFive(five);
        }
        Words reciprocal{};
        reciprocal[kWidth / 32] = std::uint32_t{1} << (kWidth % 32);
        for (int n = -1; n >= kLeastPower; --n) {
            DivideByFive(reciprocal);
            entries_[n - kLeastPower] = FirstBits(reciprocal, n - kWidth);
        }
    }

    constexpr const ScaledPower& operator[](int n) const { return entries_[n - kLeastPower]; }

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

    ScaledPower entries_[kGreatestPower - kLeastPower + 1];
};

constexpr ScaledPowers kScaledPowers;

// Y = floor(M x 10^n x 2^(K + 64)) to within the bound above, as a whole word and a fraction word.
Wide ScaledMagnitude(std::uint64_t m, int k, int n) {
    const ScaledPower& power = kScaledPowers[n];
    Wide h = MultiplyWide(m, power.high);
    const std::uint64_t carried = MultiplyWide(m, power.low).high;
    h.low += carried;
    h.high += h.low < carried ? 1 : 0;
    const int t = -(k + power.power + 128);
    return Wide{h.high >> t, (h.low >> t) | (h.high << (64 - t))};
}

// "00" to "99".
struct DigitPairs {
    char pair[200];
    constexpr DigitPairs() : pair() {
        for (int k = 0; k < 100; ++k) {
            pair[2 * k] = static_cast<char>('0' + k / 10);
            pair[2 * k + 1] = static_cast<char>('0' + k % 10);
        }
    }
};
constexpr DigitPairs kDigitPairs;

void PutPair(char* at, std::uint32_t pair) {
    std::memcpy(at, kDigitPairs.pair + 2 * pair, 2);
}

// The 15 digits of 10^14 <= shown < 10^15.
void PutShownDigits(std::uint64_t shown, char (&digits)[kShownDigits]) {
    const auto high = static_cast<std::uint32_t>(shown / 100000000); // 7 digits
    const auto low = static_cast<std::uint32_t>(shown % 100000000);  // 8 digits
    digits[0] = static_cast<char>('0' + high / 1000000);
    PutPair(digits + 1, high / 10000 % 100);
    PutPair(digits + 3, high / 100 % 100);
    PutPair(digits + 5, high % 100);
    PutPair(digits + 7, low / 1000000);
    PutPair(digits + 9, low / 10000 % 100);
    PutPair(digits + 11, low / 100 % 100);
    PutPair(digits + 13, low % 100);
}

} // namespace

ScaledPower ScaledPowerOfTen(int n) {
    return kScaledPowers[n];
}

bool ShownDigitsQuickly(double magnitude, ShownDigits& shown) {
    const DoubleParts parts = PartsOf(magnitude);
    const int shift = LeadingZeros(parts.significand);
    const std::uint64_t m = parts.significand << shift;
    const int k = parts.power - shift;
    const int b = k + 63;
    int n = 14 - ((b * 78913) >> 18);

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

    if (rounded == kBeyondShown) {
        shown.digits[0] = '1';
        shown.count = 1;
        shown.exponent = 16 - n;
        return true;
    }
    PutShownDigits(rounded, shown.digits);
    int count = kShownDigits;
    while (shown.digits[count - 1] == '0') {
        --count;
    }
    shown.count = count;
    shown.exponent = 15 - n;
    return true;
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
    shown.count = m;
    shown.exponent = e;
}

void ShownDigitsOf(double magnitude, ShownDigits& shown) {
    if (!ShownDigitsQuickly(magnitude, shown)) {
        ShownDigitsExactly(magnitude, shown);
    }
}

} // namespace leontief
