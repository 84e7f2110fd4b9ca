#include "pivot_bounds.h"

#include "interval_inline.h"

#include <cmath>
#include <cstddef>

namespace leontief {

PivotSign SignOf(const PivotBounds& bounds) {
    if (bounds.low > 0) {
        return PivotSign::kPositive;
    }
    if (bounds.high < 0) {
        return PivotSign::kNegative;
    }
    return bounds.low == 0 && bounds.high == 0 ? PivotSign::kZero : PivotSign::kUncertain;
}

std::vector<PivotBounds> BoundPivots(int n, const std::vector<double>& directCosts,
                                     CostsTaken taken) {
    const auto size = static_cast<std::size_t>(n);
    auto at = [size](int i, int j) {
        return static_cast<std::size_t>(i) * size + static_cast<std::size_t>(j);
    };

    // Form E - A; 1 - a_ii is bounded on both sides, the other elements are exact.
    std::vector<Interval> m(size * size);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const double stored = directCosts[at(i, j)];
            Interval a{stored, stored};
            if (taken == CostsTaken::kAsWritten) {
                a = {std::nextafter(stored, -INFINITY), std::nextafter(stored, INFINITY)};
            }
            m[at(i, j)] =
                i == j ? interval_inline::Subtract({1.0, 1.0}, a) : Interval{-a.high, -a.low};
        }
    }

    // Eliminate, the trailing block only: the pivots depend on nothing else.
    std::vector<PivotBounds> pivots;
    for (int j = 0; j < n; ++j) {
        const Interval pivot = m[at(j, j)];
        pivots.push_back({pivot.low, pivot.high});
        const PivotSign sign = SignOf(pivots.back());
        if (sign == PivotSign::kZero || sign == PivotSign::kUncertain) {
            break;
        }
        for (int k = j + 1; k < n; ++k) {
            const Interval multiplier = interval_inline::Divide(m[at(k, j)], pivot);
            for (int c = j + 1; c < n; ++c) {
                m[at(k, c)] = interval_inline::Subtract(
                    m[at(k, c)], interval_inline::Multiply(m[at(j, c)], multiplier));
            }
        }
    }
    return pivots;
}

} // namespace leontief
