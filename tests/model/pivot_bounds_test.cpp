#include "pivot_bounds.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace leontief {
namespace {

using Costs = std::vector<double>;

std::vector<PivotSign> Signs(const std::vector<PivotBounds>& bounds) {
    std::vector<PivotSign> signs;
    for (const PivotBounds& b : bounds) {
        signs.push_back(SignOf(b));
    }
    return signs;
}

TEST(PivotBounds, HoldTheExactPivotsTightly) {
    // A = (0.2, 0.3; 0.1, 0.4): the pivots are 0.8 and 0.6 - 0.03 / 0.8 = 0.5625, each rounded
    // only where a stored a_ij is no exact decimal.
    for (const CostsTaken taken : {CostsTaken::kAsStored, CostsTaken::kAsWritten}) {
        const std::vector<PivotBounds> b = BoundPivots(2, {0.2, 0.3, 0.1, 0.4}, taken);
        ASSERT_EQ(b.size(), 2u);
        EXPECT_LE(b[0].low, 0.8);
        EXPECT_GE(b[0].high, 0.8);
        EXPECT_LE(b[1].low, 0.5625);
        EXPECT_GE(b[1].high, 0.5625);
        EXPECT_LT(b[1].high - b[1].low, 1e-15);
        EXPECT_LT(b[0].low, b[0].high) << "0.8 is no double";
    }
    // Exact operations keep exact bounds: 1 - 0.5 and 0.5 * 0.5 / 0.5.
    const std::vector<PivotBounds> exact =
        BoundPivots(2, {0.5, 0.5, 0.5, 0.25}, CostsTaken::kAsStored);
    EXPECT_EQ(exact[1].low, 0.25);
    EXPECT_EQ(exact[1].high, 0.25);
}

// As written, a stored a_ij stands for every value between the doubles either side of it: 1 - a
// is bounded by 1 less each neighbour as stored, whatever the neighbours' sizes and signs.
TEST(PivotBounds, AsWrittenReachTheNeighbouringDoubles) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double big = std::numeric_limits<double>::max();
    const double normal = std::numeric_limits<double>::min();
    for (const double a : {0.0, -0.0, tiny, -tiny, normal, -normal, 0.1, 0.5, 1 - 0x1p-53, 1.0,
                           -1.0, -0.3, 1e300, big, -big}) {
        const PivotBounds written = BoundPivots(1, {a}, CostsTaken::kAsWritten)[0];
        const double above = std::nextafter(a, INFINITY), below = std::nextafter(a, -INFINITY);
        EXPECT_EQ(written.low, BoundPivots(1, {above}, CostsTaken::kAsStored)[0].low) << a;
        EXPECT_EQ(written.high, BoundPivots(1, {below}, CostsTaken::kAsStored)[0].high) << a;
    }
}

struct SignCase {
    const char* name;
    int n;
    Costs costs;
    CostsTaken taken;
    std::vector<PivotSign> signs;
};

TEST(PivotBounds, StopAtTheFirstSignNotCertain) {
    using S = PivotSign;
    const SignCase cases[] = {
        {"singular as stored",
         2,
         {0.5, 0.5, 0.5, 0.5},
         CostsTaken::kAsStored,
         {S::kPositive, S::kZero}},
        // 0.5 may be the rounding of a decimal near it.
        {"singular as written",
         2,
         {0.5, 0.5, 0.5, 0.5},
         CostsTaken::kAsWritten,
         {S::kPositive, S::kUncertain}},
        {"a negative pivot is passed",
         2,
         {2, 1, 1, 0},
         CostsTaken::kAsStored,
         {S::kNegative, S::kPositive}},
        {"first pivot zero", 2, {1, 0.5, 0.5, 0}, CostsTaken::kAsStored, {S::kZero}},
        // The second pivot, 1 + 1E616, is beyond a double: its upper bound is infinite, its lower
        // one still positive.
        {"beyond the range",
         2,
         {0, 1e308, -1e308, 0},
         CostsTaken::kAsStored,
         {S::kPositive, S::kPositive}},
        // As written, the bounds that are not finite go by the exact route's answer.
        {"beyond the range as written",
         2,
         {0, 1e308, -1e308, 0},
         CostsTaken::kAsWritten,
         {S::kPositive, S::kPositive}},
        {"overflowing to a negative pivot as written",
         2,
         {0, 1e308, 1e308, 0},
         CostsTaken::kAsWritten,
         {S::kPositive, S::kNegative}},
    };
    for (const SignCase& c : cases) {
        EXPECT_EQ(Signs(BoundPivots(c.n, c.costs, c.taken)), c.signs) << c.name;
    }
}

// The bounds as written (the quick route's, where all pivots are positive) hold those as stored
// (the exact route's, which hold the exact pivots), down to the border: productive tables of
// 2 to 40 sectors whose every column sums to 1 - 2^-k, for k from 4 to 60.
TEST(PivotBounds, AsWrittenHoldThoseAsStoredDownToTheBorder) {
    std::mt19937_64 random(27);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    int certain = 0, uncertain = 0;
    for (int k = 4; k <= 60; k += 2) {
        for (int n : {2, 3, 5, 17, 40}) {
            Costs costs(static_cast<std::size_t>(n * n));
            for (int j = 0; j < n; ++j) {
                double sum = 0;
                for (int i = 0; i < n; ++i) {
                    sum += costs[static_cast<std::size_t>(i * n + j)] = share(random);
                }
                for (int i = 0; i < n; ++i) {
                    costs[static_cast<std::size_t>(i * n + j)] *= (1 - std::ldexp(1.0, -k)) / sum;
                }
            }
            const std::vector<PivotBounds> stored = BoundPivots(n, costs, CostsTaken::kAsStored);
            const std::vector<PivotBounds> written = BoundPivots(n, costs, CostsTaken::kAsWritten);
            ASSERT_LE(written.size(), stored.size()) << n << " sectors, k = " << k;
            for (std::size_t j = 0; j < written.size(); ++j) {
                EXPECT_LE(written[j].low, stored[j].low) << n << " sectors, k = " << k;
                EXPECT_GE(written[j].high, stored[j].high) << n << " sectors, k = " << k;
            }
            const bool allPositive = written.size() == static_cast<std::size_t>(n) &&
                                     SignOf(written.back()) == PivotSign::kPositive;
            (allPositive ? certain : uncertain) += 1;
        }
    }
    EXPECT_GT(certain, 0);
    EXPECT_GT(uncertain, 0) << "the border is reached";
}

TEST(PivotBounds, LeaveTheRoundingModeAsTheyFoundIt) {
    BoundPivots(2, {0.2, 0.3, 0.1, 0.4}, CostsTaken::kAsWritten);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

} // namespace
} // namespace leontief
