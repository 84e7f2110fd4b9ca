#include "exact_sum.h"

#include <cmath>
#include <initializer_list>

#include "double_parts.h"
#include "wide_integer.h"

namespace leontief {

namespace {

// a - b into difference, word by word from the lowest; true when b > a, and then difference is
// that negative number's two's complement.
bool Subtract(const std::uint64_t* a, const std::uint64_t* b, int words,
              std::uint64_t* difference) {
    std::uint64_t borrow = 0;
    for (int k = 0; k < words; ++k) {
        const std::uint64_t taken = b[k] + borrow;
        const bool over = taken < borrow; // b[k] + 1 wrapped round
        difference[k] = a[k] - taken;
        borrow = over || taken > a[k] ? 1 : 0;
    }
    return borrow != 0;
}

// -x for a two's complement x of words words.
void Negate(std::uint64_t* x, int words) {
    std::uint64_t carry = 1;
    for (int k = 0; k < words; ++k) {
        x[k] = ~x[k] + carry;
        carry = carry != 0 && x[k] == 0 ? 1 : 0;
    }
}

} // namespace

bool operator<(const Magnitude& a, const Magnitude& b) {
    if (a.significand == 0 || b.significand == 0) {
        return a.significand < b.significand;
    }
    return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
}

Magnitude MagnitudeOf(double value) {
    if (value == 0) {
        return {};
    }
    // A subnormal's significand moved up to the normal ones' range.
    const DoubleParts parts = PartsOf(value);
    const int shift = LeadingZeros(parts.significand) - 11;
    return {static_cast<double>(parts.significand << shift), parts.power - shift};
}

double Quotient(const Magnitude& a, const Magnitude& b) {
    if (a.significand == 0) {
        return 0;
    }
    // The significands' quotient lies in (1/2, 2): rounded once, then scaled, which is exact
    // unless the result is below the normal doubles.
    return std::ldexp(a.significand / b.significand, a.exponent - b.exponent);
}

void ExactSum::Words::Add(std::uint64_t low, std::uint64_t middle, std::uint64_t high, int at) {
    std::uint64_t* w = word + at;
    w[0] += low;
    std::uint64_t carry = w[0] < low ? 1 : 0;
    for (int k = 1; k < 3; ++k) {
        const std::uint64_t part = (k == 1 ? middle : high) + carry;
        carry = part < carry ? 1 : 0; // middle or high was all ones
        w[k] += part;
        carry += w[k] < part ? 1 : 0;
    }
    int last = at + 2;
    while (carry != 0) {
        ++last;
        word[last] += 1;
        carry = word[last] == 0 ? 1 : 0;
    }
    bottom = at < bottom ? at : bottom;
    top = last > top ? last : top;
}

void ExactSum::Add(double factor, double multiplier) {
    if (factor == 0 || multiplier == 0) {
        return;
    }
    const DoubleParts a = PartsOf(factor), b = PartsOf(multiplier);
    const Wide product = MultiplyWide(a.significand, b.significand);
    const int at = a.power + b.power + kLowestPower;
    const int word = at / 64, shift = at % 64;
    Words& sum = (factor < 0) != (multiplier < 0) ? negative_ : positive_;
    // The product's 106 bits shifted into three words.
    if (shift == 0) {
        sum.Add(product.low, product.high, 0, word);
    } else {
        sum.Add(product.low << shift, (product.low >> (64 - shift)) | (product.high << shift),
                product.high >> (64 - shift), word);
    }
}

Magnitude ExactSum::Absolute() const {
    // Every word outside the lowest and the highest written of either sum is 0: the difference
    // is taken over those alone, which for a check's few terms are a handful of the 67.
    const int top = positive_.top > negative_.top ? positive_.top : negative_.top;
    if (top < 0) {
        return {};
    }
    const int bottom = positive_.bottom < negative_.bottom ? positive_.bottom : negative_.bottom;
    const int words = top - bottom + 1;
    const std::uint64_t* positive = positive_.word + bottom;
    const std::uint64_t* negative = negative_.word + bottom;
    // The difference in one pass, its magnitude taken after.
    std::uint64_t difference[kWords];
    if (Subtract(positive, negative, words, difference)) {
        Negate(difference, words);
    }
    int high = words - 1;
    while (high >= 0 && difference[high] == 0) {
        --high;
    }
    if (high < 0) {
        return {};
    }
    // The 64 bits from the leading one down, and whether any bit below them is set.
    const int zeros = LeadingZeros(difference[high]);
    std::uint64_t leading = difference[high] << zeros;
    std::uint64_t below = 0;
    if (high > 0) {
        if (zeros > 0) {
            leading |= difference[high - 1] >> (64 - zeros);
        }
        below = zeros > 0 ? difference[high - 1] << zeros : 0;
        for (int k = high - 2; k >= 0 && below == 0; --k) {
            below = difference[k];
        }
        if (zeros == 0) {
            below |= difference[high - 1];
        }
    }
    // Rounded to 53 bits, to nearest, ties to even.
    std::uint64_t kept = leading >> 11;
    const std::uint64_t rest = leading & 0x7FF;
    int power = (bottom + high) * 64 + 63 - zeros - 52 - kLowestPower;
    if (rest > 0x400 || (rest == 0x400 && (below != 0 || (kept & 1) != 0))) {
        ++kept;
        if (kept == std::uint64_t{1} << 53) {
            kept >>= 1;
            ++power;
        }
    }
    return {static_cast<double>(kept), power};
}

void ExactSum::Clear() {
    for (Words* sum : {&positive_, &negative_}) {
        for (int k = sum->bottom; k <= sum->top; ++k) {
            sum->word[k] = 0;
        }
        sum->top = -1;
        sum->bottom = kWords;
    }
}

} // namespace leontief
