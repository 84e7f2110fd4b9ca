#include "exact_sum.h"

#include <cmath>
#include <initializer_list>

#include "double_parts.h"
#include "stored_elements.h"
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

// One pass of the quick sum: each term from the second up becomes its two-sum with the running
// sum, which leaves that sum's error in the term before; the running sum is the last. The sum
// and the sum of the magnitudes of the errors, each as rounded.
struct Errors {
    double sum = 0;
    double size = 0;
};
Errors TwoSumPass(double* terms, std::size_t count) {
    Errors errors;
    double running = terms[0];
    for (std::size_t k = 1; k < count; ++k) {
        const stored_elements::Sum sum = stored_elements::TwoSum(terms[k], running);
        running = sum.sum;
        terms[k - 1] = sum.error;
        errors.sum += sum.error;
        errors.size += std::fabs(sum.error);
    }
    terms[count - 1] = running;
    return errors;
}

bool AtMostOneNotZero(const double* terms, std::size_t count) {
    std::size_t notZero = 0;
    for (std::size_t k = 0; k < count; ++k) {
        notZero += terms[k] != 0 ? 1 : 0;
    }
    return notZero <= 1;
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

// The quick route. Let T be the exact sum and m = count. A pass runs a sum through the terms
// with Knuth's two-sum, (sigma, t_(k-1)) <- TwoSum(t_k, sigma) for k = 1 .. m-1 from sigma = t_0,
// and ends with t_(m-1) <- sigma: the last term becomes the rounded sum, the others the exact
// errors, and T is unchanged. Two-sum is exact short of overflow, in the subnormal range too;
// here every term starts at most 2^900 and m <= 2^10, so the terms' magnitudes sum to at most
// 2^910 and a pass raises that sum by a factor of at most (1 + 2^-53)^(2m): nothing comes near
// overflow.
//
// After the second pass (or the third), with r the last term and the rest t_0 .. t_(m-2): s =
// their running sum as rounded, from t_0 up (the pass forms it as it writes them), a = the same
// of their magnitudes, and (r', f) = TwoSum(r, s), exact.
// Where at most one of the rest is not 0, s is their sum exactly, so T = r + s and r' is T
// rounded to nearest, ties to even, as ExactSum rounds it: a normal r' has 53 bits at any
// exponent, and a sum in the subnormal range is exact. (The terms are often multiples of a
// power of two not far below T's last place, and T then often lies exactly between two
// doubles: this settles those ties.) Otherwise, with u = 2^-53, the running sum of m - 1 terms
// is off by at most g Sum|t_k|, g = (m-2)u / (1-(m-2)u) (each addition's relative error at most
// u, none in the subnormal range), and a >= (1-g) Sum|t_k|. So
//   T = r' + f + d,   |d| <= g/(1-g) a < m u a   (m u <= 2^-43 makes g/(1-g) less than
//   (m-2)u (1 + 2^-42)).
// The bound b = 4 m u a + 2^-1074, as rounded: where 4 m u a rounds to a normal double it loses
// at most a factor 1 - u, and adding keeps it at least that; where it rounds to a subnormal it
// loses at most 2^-1075 and the sum with 2^-1074 is exact. Either way b > m u a > |d|.
// stored_elements::Certain(r', f, b) holds only where |r'| is normal, at least 2^-960, and the
// rounded |f| + b lies below the half gap from r' to its nearer neighbour (rounding is monotonic,
// so the exact |f| + b does too). Then |T - r'| <= |f| + |d| < that half gap: r' is the one
// nearest double to T, with no tie, and as it is normal, T rounded to 53 bits at any exponent.
// The first pass leaves errors of the size of T itself where the terms cancel, so the test
// starts after the second (each pass squeezes the rest by about u); after the third the caller
// takes the exact route.
bool RoundedSumQuickly(double* terms, std::size_t count, Magnitude& rounded) {
    if (!stored_elements::kAvailable || count == 0 || count > kMostQuickTerms) {
        return false;
    }
    const double spread = static_cast<double>(count) * 0x1p-51;
    TwoSumPass(terms, count);
    for (int pass = 1; pass < 3; ++pass) {
        const Errors rest = TwoSumPass(terms, count);
        const stored_elements::Sum sum = stored_elements::TwoSum(terms[count - 1], rest.sum);
        if (stored_elements::Certain(sum.sum, sum.error, spread * rest.size + 0x1p-1074) ||
            AtMostOneNotZero(terms, count - 1)) {
            rounded = MagnitudeOf(sum.sum);
            return true;
        }
    }
    return false;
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
