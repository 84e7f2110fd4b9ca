#include "exact_sum.h"

#include <cmath>
#include <limits>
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

} // namespace
} // namespace leontief
