#include "pivot_bounds.h"

#include "interval_inline.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace leontief {

PivotSign SignOf(const PivotBounds& bounds) {
    if (bounds.low > 0) {
        return PivotSign::kPositive;
    }
    if (bounds.high < 0) {
        return PivotSign::kNegative;
    }
    // An interval that merely touches 0, such as [0, 0.1], is uncertain.
    return bounds.low == 0 && bounds.high == 0 ? PivotSign::kZero : PivotSign::kUncertain;
}

namespace {

// The doubles either side of a finite stored value, as std::nextafter gives them, found from its
// bits: a table's worth of library calls cost more than the quick route's own work.
Interval Widened(double stored) {
    if (!std::isfinite(stored)) {
        return {std::nextafter(stored, -INFINITY), std::nextafter(stored, INFINITY)};
    }
    if (stored == 0) {
        const double least = std::numeric_limits<double>::denorm_min();
        return {-least, least};
    }
    std::uint64_t bits;
    std::memcpy(&bits, &stored, sizeof bits);
    // Away from 0 the magnitude's bits go up by one, toward it down (the largest double's next
    // is the infinity, as it should be).
    std::uint64_t below = bits - 1, above = bits + 1;
    if (stored < 0) {
        std::swap(below, above);
    }
    double low, high;
    std::memcpy(&low, &below, sizeof low);
    std::memcpy(&high, &above, sizeof high);
    return {low, high};
}

// Element (i, j) of E - A as an interval; 1 - a_ii is bounded on both sides, the other elements
// are exact.
Interval FromUnit(double stored, bool diagonal, CostsTaken taken) {
    const Interval a = taken == CostsTaken::kAsWritten ? Widened(stored) : Interval{stored, stored};
    return diagonal ? interval_inline::Subtract({1.0, 1.0}, a) : Interval{-a.high, -a.low};
}

// E - A as intervals, n x n row by row.
void CostsFromUnit(int n, const std::vector<double>& directCosts, CostsTaken taken,
                   std::vector<Interval>& m) {
    const auto size = static_cast<std::size_t>(n);
    m.resize(size * size);
    for (std::size_t i = 0; i < size; ++i) {
        for (std::size_t j = 0; j < size; ++j) {
            m[i * size + j] = FromUnit(directCosts[i * size + j], i == j, taken);
        }
    }
}

// The exact route: every bound is the nearest result moved outward only where its exact error,
// found by an error-free transformation, lies beyond it, so exact operations keep exact bounds
// and a zero pivot can show as [0, 0]. The trailing block only: the pivots depend on nothing
// else.
void EliminateExactly(int n, std::vector<Interval>& m, std::vector<PivotBounds>& pivots) {
    const auto size = static_cast<std::size_t>(n);
    auto at = [size](int i, int j) {
        return static_cast<std::size_t>(i) * size + static_cast<std::size_t>(j);
    };
    pivots.clear();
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
}

// The quick route, for a table whose pivots are all certainly positive (a productive one): the
// same elimination with bounds widened without finding the errors, branch-free so that a row
// vectorises, the lower and upper bounds in two arrays.
//
// Each bound is the result c rounded to nearest of its exact value v, then moved outward by
//   e = (2^-52 |c|) + 2^-1074,   Up(c) = c + e,   Down(c) = c - e   (each rounded to nearest).
// Why Up(c) >= succ(c) >= v (and Down(c) <= pred(c) <= v): as c = RN(v), v lies within half a
// gap of c, so between pred(c) and succ(c). The gap on either side of a normal c is at most
// ulp(c) <= 2^-52 |c|, of a subnormal c or 0 it is 2^-1074. If 2^-52 |c| >= 2^-1022 (|c| >=
// 2^-970) the product is exact and e >= 2^-52 |c|; below, the product is subnormal, rounded by
// at most 2^-1075, and the sum with 2^-1074 is exact, so e >= 2^-52 |c| + 2^-1075; either way e
// covers the gap and e >= 2^-1074. So c + e >= succ(c), a double, and its rounding to nearest
// cannot fall below it (nor c - e's above pred(c)). This needs rounding to nearest, each
// operation rounded on its own (no fused operations) and to a double: as interval_inline.h.
//
// A product's bounds are the least and the greatest of the four corners' products, whichever
// the signs; rounding to nearest keeps order, so the least rounded corner is the rounding of the
// least exact one, and it alone is moved down (the greatest up). So too for the multiplier,
// x / pivot over a pivot above 0. A subtraction x - y takes Down(x.low - y.high) and
// Up(x.high - y.low).
//
// Why its verdict is the exact route's: by induction over the steps, every interval here holds
// the exact route's one. Where the exact route rounds a bound down, the result is RD(v) >=
// pred(RN(v)) (or pred(RN(v)) itself where the error is not found), and here it is <= pred(RN(v'))
// with v' <= v, the same expression's extreme over wider operand intervals; RN and pred keep
// order. (Up likewise.) So the pivots here hold the exact route's, and a pivot whose lower bound
// is above 0 here is above 0 there: where every pivot here is certainly positive, so is every
// one there. Anything else (a pivot not certainly positive, a bound or multiplier that is not
// finite, where a NaN could hide in the least or the greatest) answers nothing, and the exact
// route decides.
double Up(double c) {
    return c + (0x1p-52 * std::fabs(c) + 0x1p-1074);
}

double Down(double c) {
    return c - (0x1p-52 * std::fabs(c) + 0x1p-1074);
}

double Least(double a, double b) {
    return a < b ? a : b;
}

double Greatest(double a, double b) {
    return a > b ? a : b;
}

bool Finite(double x) {
    return x - x == 0;
}

// A row's elements less the pivot row's times a multiplier of one sign (mLow >= 0 or mHigh <= 0,
// as the costs' signs make nearly every multiplier): each product's least and greatest corner
// is known from the signs, two products instead of four. With m >= 0, x * m grows with x, so the
// least is at x's low bound and the greatest at its high one; with m <= 0 the other way round.
// Then l * m for the chosen bound l is least at mLow where l >= 0 and at mHigh where l < 0 (the
// greatest the other way round). Each is the least (greatest) exact corner, whose rounding is
// the least (greatest) rounded corner: the four-product loop's bits, but for the sign of a zero
// product, which Up and Down do not see (both signs of 0 move to the same double).
inline void EliminateWithOneSign(std::size_t from, std::size_t size, const double* rowLows,
                                 const double* rowHighs, double mLow, double mHigh, double* low,
                                 double* high) {
    const double* leastFrom = mLow >= 0 ? rowLows : rowHighs;
    const double* greatestFrom = mLow >= 0 ? rowHighs : rowLows;
    for (std::size_t c = from; c < size; ++c) {
        const double x = leastFrom[c], z = greatestFrom[c];
        const double least = x * (x >= 0 ? mLow : mHigh);
        const double greatest = z * (z >= 0 ? mHigh : mLow);
        low[c] = Down(low[c] - Up(greatest));
        high[c] = Up(high[c] - Down(least));
    }
}

// Step j on the rows below it; false when a multiplier is not finite.
inline bool EliminateBelowPivot(std::size_t j, std::size_t size, double* lows, double* highs) {
    const double pivotLow = lows[j * size + j], pivotHigh = highs[j * size + j];
    const double* rowLows = &lows[j * size];
    const double* rowHighs = &highs[j * size];
    for (std::size_t k = j + 1; k < size; ++k) {
        const double xLow = lows[k * size + j], xHigh = highs[k * size + j];
        const double mLow = Down(Least(xLow / pivotLow, xLow / pivotHigh));
        const double mHigh = Up(Greatest(xHigh / pivotLow, xHigh / pivotHigh));
        if (!(Finite(mLow) && Finite(mHigh))) {
            return false;
        }
        double* low = &lows[k * size];
        double* high = &highs[k * size];
        if (mLow >= 0 || mHigh <= 0) {
            EliminateWithOneSign(j + 1, size, rowLows, rowHighs, mLow, mHigh, low, high);
            continue;
        }
        for (std::size_t c = j + 1; c < size; ++c) {
            const double p1 = rowLows[c] * mLow, p2 = rowLows[c] * mHigh;
            const double p3 = rowHighs[c] * mLow, p4 = rowHighs[c] * mHigh;
            const double least = Least(Least(p1, p2), Least(p3, p4));
            const double greatest = Greatest(Greatest(p1, p2), Greatest(p3, p4));
            low[c] = Down(low[c] - Up(greatest));
            high[c] = Up(high[c] - Down(least));
        }
    }
    return true;
}

// The same built again for AVX2 where the processor has it, four bounds an instruction instead
// of two: the same operations, each rounded on its own (no fused ones), so the same bits.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) bool EliminateBelowWide(std::size_t j, std::size_t size,
                                                        double* lows, double* highs) {
    return EliminateBelowPivot(j, size, lows, highs);
}

bool EliminateBelow(std::size_t j, std::size_t size, double* lows, double* highs) {
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide ? EliminateBelowWide(j, size, lows, highs)
                : EliminateBelowPivot(j, size, lows, highs);
}
#else
bool EliminateBelow(std::size_t j, std::size_t size, double* lows, double* highs) {
    return EliminateBelowPivot(j, size, lows, highs);
}
#endif

// A bound that is not finite stays so through every later operation on it (an infinity less a
// finite double, the difference of two infinities, their moves outward: all infinite or NaN),
// and every element ends as the pivot, in the pivot row or in the pivot column of one step. So
// checking each of these when its step comes finds any bound that was not finite, before a
// product of it could be NaN and be lost in a least or a greatest.
bool EliminateQuickly(int n, const std::vector<double>& directCosts,
                      std::vector<PivotBounds>& pivots) {
    const auto size = static_cast<std::size_t>(n);
    thread_local std::vector<double> lows, highs;
    lows.resize(size * size);
    highs.resize(size * size);
    for (std::size_t i = 0; i < size; ++i) {
        for (std::size_t j = 0; j < size; ++j) {
            const std::size_t at = i * size + j;
            const Interval m = FromUnit(directCosts[at], i == j, CostsTaken::kAsWritten);
            lows[at] = m.low;
            highs[at] = m.high;
        }
    }
    pivots.clear();
    for (std::size_t j = 0; j < size; ++j) {
        const double pivotLow = lows[j * size + j], pivotHigh = highs[j * size + j];
        if (!(pivotLow > 0 && Finite(pivotHigh))) {
            return false;
        }
        pivots.push_back({pivotLow, pivotHigh});
        const double* rowLows = &lows[j * size];
        const double* rowHighs = &highs[j * size];
        for (std::size_t c = j + 1; c < size; ++c) {
            if (!(Finite(rowLows[c]) && Finite(rowHighs[c]))) {
                return false;
            }
        }
        if (!EliminateBelow(j, size, lows.data(), highs.data())) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<PivotBounds> BoundPivots(int n, const std::vector<double>& directCosts,
                                     CostsTaken taken) {
    std::vector<PivotBounds> pivots;
    BoundPivots(n, directCosts, taken, pivots);
    return pivots;
}

void BoundPivots(int n, const std::vector<double>& directCosts, CostsTaken taken,
                 std::vector<PivotBounds>& pivots) {
    // As written, the bounds are wide by a unit from the start, so the quick route's extra
    // units cost nothing worth keeping; as stored, exact bounds (a pivot of [0, 0]) matter.
    if (taken == CostsTaken::kAsWritten && EliminateQuickly(n, directCosts, pivots)) {
        return;
    }
    thread_local std::vector<Interval> formed;
    CostsFromUnit(n, directCosts, taken, formed);
    EliminateExactly(n, formed, pivots);
}

} // namespace leontief
