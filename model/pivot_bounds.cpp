#include "pivot_bounds.h"

#include <cfenv>
#include <cmath>
#include <cstddef>

// Built with -frounding-math: every operation here runs in the upward rounding mode, and a
// lower bound is the negated upper bound of the negated value, RD(x) = -RU(-x).

namespace leontief {

namespace {

class UpwardRounding {
public:
    UpwardRounding() : saved_(std::fegetround()) { std::fesetround(FE_UPWARD); }
    ~UpwardRounding() { std::fesetround(saved_); }
    UpwardRounding(const UpwardRounding&) = delete;
    UpwardRounding& operator=(const UpwardRounding&) = delete;

private:
    int saved_;
};

struct Interval {
    double low;
    double high;
};

// NaN, from an infinite bound, stays NaN, so it ends in an uncertain sign.
double Largest(double a, double b, double c, double d) {
    if (std::isnan(a + b + c + d)) {
        return NAN;
    }
    const double ab = a > b ? a : b, cd = c > d ? c : d;
    return ab > cd ? ab : cd;
}

Interval Multiply(const Interval& x, const Interval& y) {
    const double high = Largest(x.low * y.low, x.low * y.high, x.high * y.low, x.high * y.high);
    const double negatedLow =
        Largest(-x.low * y.low, -x.low * y.high, -x.high * y.low, -x.high * y.high);
    return {-negatedLow, high};
}

// y does not hold 0.
Interval Divide(const Interval& x, const Interval& y) {
    const double high = Largest(x.low / y.low, x.low / y.high, x.high / y.low, x.high / y.high);
    const double negatedLow =
        Largest(-x.low / y.low, -x.low / y.high, -x.high / y.low, -x.high / y.high);
    return {-negatedLow, high};
}

Interval Subtract(const Interval& x, const Interval& y) {
    return {-(y.high - x.low), x.high - y.low};
}

} // namespace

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
    const UpwardRounding upward;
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
                i == j ? Interval{-(a.high - 1.0), 1.0 - a.low} : Interval{-a.high, -a.low};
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
            const Interval multiplier = Divide(m[at(k, j)], pivot);
            for (int c = j + 1; c < n; ++c) {
                m[at(k, c)] = Subtract(m[at(k, c)], Multiply(m[at(j, c)], multiplier));
            }
        }
    }
    return pivots;
}

} // namespace leontief
