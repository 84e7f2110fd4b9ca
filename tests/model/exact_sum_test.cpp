#include "exact_sum.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace leontief {
namespace {

struct Term {
    double factor, multiplier;
};

struct SumCase {
    const char* name;
    std::vector<Term> terms;
    double sum; // |the exact sum| rounded to a double, when it is one
};

double AsDouble(const Magnitude& m) {
    return std::ldexp(m.significand, m.exponent);
}

// Sums that rounding at any step would lose: cancellation across the whole range of the
// products, the smallest product of two subnormals, carries through many words, and rounding
// the last bit to even.
TEST(ExactSum, HoldsEveryProductWithoutLoss) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double big = std::numeric_limits<double>::max();
    const SumCase cases[] = {
        {"nothing", {}, 0},
        {"cancelled", {{1e16, 1}, {-1e16, 1}, {1, 1e-300}}, 1e-300},
        {"largest products cancel", {{big, big}, {1, 3}, {-big, big}}, 3},
        {"smallest product beside largest",
         {{big, big}, {tiny, 0.5}, {-big, big}, {tiny, 2}},
         tiny * 2},
        {"a borrow through many words", {{big, big}, {-big, big}, {-1, 0x1p-1074}, {1, 1}}, 1},
        {"one and a half units rounds up", {{1, 1}, {0x1p-53, 1}, {0x1p-54, 1}}, 1 + 0x1p-52},
        {"a tie rounds to even", {{1, 1}, {0x1p-53, 1}}, 1},
        {"just above a tie rounds up", {{1, 1}, {0x1p-53, 1}, {tiny, tiny}}, 1 + 0x1p-52},
        {"negative", {{-2, 3}, {1, 1}}, 5},
        // The sums' written words far apart, the lower ones deciding the rounding (1.5 units
        // less a little), on either side.
        {"a small negative below a large positive",
         {{1, 1}, {0x1p-53, 1}, {0x1p-52, 1}, {-tiny, tiny}},
         1 + 0x1p-52},
        {"a small positive below a large negative",
         {{-1, 1}, {-0x1p-53, 1}, {-0x1p-52, 1}, {tiny, tiny}},
         1 + 0x1p-52},
        {"words apart cancelling to the low one", {{1e300, 1}, {tiny, 3}, {-1e300, 1}}, 3 * tiny},
    };
    for (const SumCase& c : cases) {
        ExactSum sum;
        // Cleared before the case: words written low and high, on both sides.
        sum.Add(7, 7);
        sum.Add(-big, big);
        sum.Add(tiny, -tiny);
        sum.Clear();
        for (const Term& t : c.terms) {
            sum.Add(t.factor, t.multiplier);
        }
        EXPECT_EQ(AsDouble(sum.Absolute()), c.sum) << c.name;
    }
}

// |value| = significand * 2^exponent exactly, the significand in [2^52, 2^53), subnormals too.
TEST(ExactSum, MagnitudesSplitEveryDoubleExactly) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    for (const double value : {1.0, -0.75, 1e300, std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::min(), tiny, -3 * tiny, 0x1p-1040}) {
        const Magnitude m = MagnitudeOf(value);
        EXPECT_GE(m.significand, 0x1p52) << value;
        EXPECT_LT(m.significand, 0x1p53) << value;
        EXPECT_EQ(m.significand, std::floor(m.significand)) << value;
        EXPECT_EQ(AsDouble(m), std::fabs(value)) << value;
    }
}

TEST(ExactSum, SumsBeyondTheDoublesKeepTheirSize) {
    const double big = std::numeric_limits<double>::max();
    ExactSum sum;
    sum.Add(big, big);
    const Magnitude square = sum.Absolute();
    EXPECT_EQ(Quotient(square, MagnitudeOf(big)), big);
    EXPECT_EQ(Quotient(square, MagnitudeOf(1)), HUGE_VAL);
    EXPECT_EQ(Quotient(MagnitudeOf(1), square), 0);
    EXPECT_TRUE(MagnitudeOf(1) < square);
    EXPECT_FALSE(square < MagnitudeOf(0.5));
    EXPECT_TRUE(Magnitude{} < MagnitudeOf(0x1p-1074));
}

// The quick sum against the exact one: where it answers, the same double; and it answers where
// the sum allows it, so that a route that always declined would fail.
Magnitude ExactlyRounded(const std::vector<double>& terms) {
    ExactSum sum;
    for (const double t : terms) {
        sum.Add(t, 1);
    }
    return sum.Absolute();
}

bool SameMagnitude(const Magnitude& a, const Magnitude& b) {
    return a.significand == b.significand && (a.significand == 0 || a.exponent == b.exponent);
}

struct QuickCase {
    const char* name;
    std::vector<double> terms;
    bool answers; // whether the quick route must be certain of it
};

// Ties between two doubles (what a residual of decimal data often is), sums just off a tie,
// cancellation down to the last bits, sums near and below the normal doubles, terms at the
// route's largest size.
TEST(ExactSum, QuickSumIsTheExactOneWhereItAnswers) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double most = kLargestQuickTerm;
    const QuickCase cases[] = {
        {"nothing but zeros", {0, -0.0, 0}, true},
        {"a tie rounds to even, down", {1, 0x1p-53}, true},
        {"a tie rounds to even, up", {1 + 0x1p-52, 0x1p-53}, true},
        {"a tie after cancelling", {1e16, 1, -1e16, 0x1p-53, 3, -3}, true},
        {"a negative tie", {-1e5, 1e5, -0x1.862983dc25ea2p-46, -0x1p-99}, true},
        {"just above a tie", {1, 0x1p-53, 0x1p-80}, true},
        {"just below a tie", {1, 0x1p-53, -0x1p-80}, true},
        {"a tie less the least double", {1, 0x1p-53, -tiny}, false},
        {"a tie and a bit far below it", {1, 0x1p-53, 0x1p-200}, false},
        {"cancelled to a product's error",
         {2795.65649355819, -0.15 * 2795.65649355819,
          -std::fma(0.15, 2795.65649355819, -0.15 * 2795.65649355819), -2376.3080195244615},
         true},
        {"largest terms cancelling", {most, 3, -most, 0x1p-40}, true},
        {"exactly 0 after cancelling", {most, -most, 1e-300, -1e-300}, true},
        {"a subnormal sum, exact", {3 * tiny, 0.0, 5 * tiny}, true},
        {"a subnormal sum after cancelling", {1, 7 * tiny, -1}, true},
        {"just below the least normal double", {0x1p-1021, -0x1p-1022, -tiny}, false},
        {"just above it", {0x1p-950, -0x1p-951, 0x1p-1000}, true},
    };
    for (const QuickCase& c : cases) {
        std::vector<double> terms = c.terms;
        Magnitude quick;
        const bool answered = RoundedSumQuickly(terms.data(), terms.size(), quick);
        if (answered) {
            EXPECT_TRUE(SameMagnitude(quick, ExactlyRounded(c.terms)))
                << c.name << ": " << AsDouble(quick) << " against "
                << AsDouble(ExactlyRounded(c.terms));
        }
        if (c.answers) {
            EXPECT_TRUE(answered) << c.name;
        }
    }
}

// Sums shaped as the balance check's differences, X_i - a_i0 X_0 - ... - y_i with each product
// and its exact error, X nearly solving the equations so that the terms cancel to their last
// bits; some with decimal costs, some with costs and figures on a coarse binary grid, whose
// sums land on ties. Every answer must be the exact route's, and nearly all must be answered.
TEST(ExactSum, QuickSumAgreesOnCancellingDifferences) {
    std::mt19937_64 random(27);
    std::uniform_real_distribution<double> cost(0, 0.2), output(1, 1e4);
    std::size_t answered = 0, sums = 0;
    for (int round = 0; round < 20000; ++round) {
        const bool coarse = round % 2 == 1;
        const std::size_t n = 2 + static_cast<std::size_t>(round % 9);
        std::vector<double> terms;
        double x = output(random), solved = x;
        if (coarse) {
            x = std::round(x * 256) / 256;
        }
        terms.push_back(x);
        for (std::size_t j = 0; j < n; ++j) {
            double a = cost(random), xj = j == 0 ? x : output(random);
            if (coarse) {
                a = std::round(a * 1024) / 1024;
                xj = std::round(xj * 256) / 256;
            }
            const double h = -a * xj;
            terms.push_back(h);
            terms.push_back(std::fma(-a, xj, -h));
            solved += h;
        }
        // y as X - A X rounded, moved by a few units in its last place.
        const double y =
            solved + static_cast<double>(round % 7 - 3) * std::ldexp(1.0, std::ilogb(solved) - 52);
        terms.push_back(-y);
        std::vector<double> quick = terms;
        Magnitude rounded;
        ++sums;
        if (RoundedSumQuickly(quick.data(), quick.size(), rounded)) {
            ++answered;
            ASSERT_TRUE(SameMagnitude(rounded, ExactlyRounded(terms)))
                << "round " << round << ": " << AsDouble(rounded) << " against "
                << AsDouble(ExactlyRounded(terms));
        }
    }
    EXPECT_GT(answered, sums * 99 / 100);
}

} // namespace
} // namespace leontief
