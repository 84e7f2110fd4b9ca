#include "balance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "exact_sum.h"
#include "extended.h"
#include "pivot_bounds.h"
#include "stored_elements.h"

namespace leontief {

namespace {

// A figure beyond a double is kept as kOverflowed; figures made from it are too, without any
// arithmetic on it.
double Store(Extended result) {
    const double stored = static_cast<double>(result);
    return std::isinf(stored) ? kOverflowed : stored;
}

bool Overflowed(double figure) {
    return std::isinf(figure);
}

// Holds a reference, so the figures must outlive the view. The accessors return Extended, which
// keeps a product such as A * X from being formed in double.
class Figures {
public:
    explicit Figures(const GrossOutputFigures& f) : f_(f), n_(static_cast<std::size_t>(f.n)) {}
    Extended A(int i, int j) const { return f_.directCosts[Index(i, j)]; }
    Extended X(int j) const { return f_.grossOutput[static_cast<std::size_t>(j)]; }
    Extended Y(int i) const { return f_.finalProduct[static_cast<std::size_t>(i)]; }
    std::size_t Index(int i, int j) const {
        return static_cast<std::size_t>(i) * n_ + static_cast<std::size_t>(j);
    }

private:
    const GrossOutputFigures& f_;
    std::size_t n_;
};

void FindFlows(const Figures& f, Balance& balance) {
    const int n = balance.n;
    balance.flows.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            balance.flows[f.Index(i, j)] = Store(f.A(i, j) * f.X(j));
        }
    }
    // Each sum in a loop of its own: two at once would keep one in memory between the terms.
    for (int j = 0; j < n; ++j) {
        bool overflowed = false;
        for (int i = 0; i < n; ++i) {
            overflowed = overflowed || Overflowed(balance.flows[f.Index(i, j)]);
        }
        double valueAdded = kOverflowed, intermediate = kOverflowed, columnTotal = kOverflowed;
        if (!overflowed) {
            Extended added = f.X(j);
            for (int i = 0; i < n; ++i) {
                added -= balance.flows[f.Index(i, j)];
            }
            Extended total = 0.0;
            for (int i = 0; i < n; ++i) {
                total += balance.flows[f.Index(i, j)];
            }
            valueAdded = Store(added);
            intermediate = Store(total);
            if (!Overflowed(valueAdded) && !Overflowed(intermediate)) {
                columnTotal = Store(total + valueAdded);
            }
        }
        balance.valueAdded.push_back(valueAdded);
        balance.intermediateConsumption.push_back(intermediate);
        balance.columnTotals.push_back(columnTotal);
    }
    Extended finalProduct = 0.0;
    for (int i = 0; i < n; ++i) {
        finalProduct += f.Y(i);
    }
    Extended grossOutput = 0.0;
    for (int i = 0; i < n; ++i) {
        grossOutput += f.X(i);
    }
    balance.finalProductTotal = Store(finalProduct);
    balance.grossOutputTotal = Store(grossOutput);
}

// A stored X_j below the normal doubles is off its exact value by up to half their spacing,
// 2^-1075, whatever its size, so difference i can be off by 2^-1075 * (|X_i is subnormal| +
// sum of |a_ij| over the subnormal X_j) for that reason alone. When that bound, relative to Y as
// the residual is, is beyond the threshold, doubles cannot hold X to the check's precision.
bool SubnormalRoundingCanFail(const GrossOutputFigures& figures, const Magnitude& largestY) {
    const auto n = static_cast<std::size_t>(figures.n);
    const auto subnormal = [&](std::size_t j) {
        return std::abs(figures.grossOutput[j]) < std::numeric_limits<double>::min();
    };
    const double spacing = std::numeric_limits<double>::denorm_min(); // 2^-1074
    Magnitude largest;
    ExactSum bound;
    for (std::size_t i = 0; i < n; ++i) {
        bound.Clear();
        bound.Add(subnormal(i) ? 1 : 0, spacing);
        for (std::size_t j = 0; j < n; ++j) {
            bound.Add(subnormal(j) ? std::abs(figures.directCosts[i * n + j]) : 0, spacing);
        }
        largest = std::max(largest, bound.Absolute());
    }
    return Quotient(largest, largestY) / 2 > kLargestReliableResidual;
}

// Difference i's terms for the quick sum: X_i, each -a_ij X_j as the rounded product h and its
// exact error (stored_elements::ProductError, for operands at most 2^900 and |h| at least
// 2^-900), and -y_i. A product with a zero operand is exactly 0 and left out. The count, or 0
// where a figure lies outside those ranges and only the exact sum will do.
std::size_t DifferenceTerms(const GrossOutputFigures& figures, std::size_t i, double* terms) {
    const auto n = static_cast<std::size_t>(figures.n);
    const auto small = [](double figure) { return std::fabs(figure) <= kLargestQuickTerm; };
    const double x = figures.grossOutput[i], y = figures.finalProduct[i];
    if (!(small(x) && small(y))) {
        return 0;
    }
    std::size_t count = 0;
    terms[count++] = x;
    for (std::size_t j = 0; j < n; ++j) {
        const double a = -figures.directCosts[i * n + j], xj = figures.grossOutput[j];
        if (a == 0 || xj == 0) {
            continue;
        }
        const double h = a * xj;
        if (!(small(a) && small(xj) && stored_elements::Within(std::fabs(h)))) {
            return 0;
        }
        terms[count++] = h;
        terms[count++] = stored_elements::ProductError(a, xj, h);
    }
    terms[count++] = -y;
    return count;
}

// Difference i, X_i - a_i0 X_0 - ... - a_i(n-1) X_(n-1) - y_i, summed exactly and rounded once:
// by the quick sum where its rounding is certain, otherwise by the exact one.
Magnitude Difference(const GrossOutputFigures& figures, std::size_t i) {
    const auto n = static_cast<std::size_t>(figures.n);
    std::array<double, 2 * kMaxSectorCount + 2> terms;
    Magnitude rounded;
    const std::size_t count = n <= kMaxSectorCount ? DifferenceTerms(figures, i, terms.data()) : 0;
    if (count > 0 && RoundedSumQuickly(terms.data(), count, rounded)) {
        return rounded;
    }
    thread_local ExactSum exact;
    exact.Clear();
    exact.Add(figures.grossOutput[i], 1);
    for (std::size_t j = 0; j < n; ++j) {
        exact.Add(-figures.directCosts[i * n + j], figures.grossOutput[j]);
    }
    exact.Add(-figures.finalProduct[i], 1);
    return exact.Absolute();
}

// Each difference summed exactly from the stored figures and rounded once, so that the residual
// is within two units in its last place whatever the size of X beside Y.
void FindResidual(const GrossOutputFigures& figures, Balance& balance) {
    const auto n = static_cast<std::size_t>(balance.n);
    Magnitude largest, largestY;
    for (std::size_t i = 0; i < n; ++i) {
        largest = std::max(largest, Difference(figures, i));
        largestY = std::max(largestY, MagnitudeOf(figures.finalProduct[i]));
    }
    const Magnitude divisor = largestY.significand > 0 ? largestY : MagnitudeOf(1);
    balance.residual = Quotient(largest, divisor);
    balance.residual = Overflowed(balance.residual) ? kOverflowed : balance.residual;
    balance.reliable = balance.residual <= kLargestReliableResidual;
    if (!balance.reliable) {
        balance.unreliability = SubnormalRoundingCanFail(figures, divisor)
                                    ? Unreliability::kUnderflow
                                    : Unreliability::kNearlySingular;
    }
}

void JudgeProductivity(const GrossOutputFigures& figures, const Figures& f, Balance& balance) {
    const int n = balance.n;
    for (int i = 0; i < n; ++i) {
        if (figures.grossOutput[static_cast<std::size_t>(i)] < 0) {
            balance.negativeOutputs.push_back(i);
        }
    }
    for (double a : figures.directCosts) {
        if (a < 0) {
            balance.productivity = Productivity::kNotApplicable;
            return;
        }
    }
    // The pivots are the ratios of successive leading principal minors of E - A, so all of them
    // are positive exactly when all the minors are (the Hawkins-Simon condition). The signs are
    // the exact pivots' of A as written, as far as their bounds settle them.
    balance.productivity = Productivity::kProductive;
    thread_local std::vector<PivotBounds> pivots;
    BoundPivots(n, figures.directCosts, CostsTaken::kAsWritten, pivots);
    for (std::size_t j = 0; j < pivots.size(); ++j) {
        const PivotSign sign = SignOf(pivots[j]);
        if (sign == PivotSign::kUncertain) {
            balance.productivity = Productivity::kBorder;
            balance.uncertainPivot = static_cast<int>(j);
            break;
        }
        if (sign != PivotSign::kPositive) {
            balance.productivity = Productivity::kNotProductive;
            balance.firstNonPositivePivot = static_cast<int>(j);
            break;
        }
    }
    balance.columnSumsBelowOne = true;
    for (int j = 0; j < n; ++j) {
        Extended sum = 0.0;
        for (int i = 0; i < n; ++i) {
            sum += f.A(i, j);
        }
        const double stored = Store(sum);
        if (!(stored < 1)) {
            balance.columnSumsBelowOne = false;
            balance.firstColumnNotBelowOne = j;
            balance.firstColumnSum = stored;
            break;
        }
    }
}

} // namespace

Balance BalanceOf(const GrossOutputFigures& figures) {
    Balance balance;
    BalanceInto(balance, figures);
    return balance;
}

void BalanceInto(Balance& balance, const GrossOutputFigures& figures) {
    Balance refilled;
    for (auto [kept, room] : {std::pair{&balance.flows, &refilled.flows},
                              {&balance.intermediateConsumption, &refilled.intermediateConsumption},
                              {&balance.valueAdded, &refilled.valueAdded},
                              {&balance.columnTotals, &refilled.columnTotals}}) {
        *room = std::move(*kept);
        room->clear();
    }
    refilled.negativeOutputs = std::move(balance.negativeOutputs);
    refilled.negativeOutputs.clear();
    balance = std::move(refilled);

    const ExtendedArithmeticScope extended;
    const Figures f(figures);
    balance.n = figures.n;
    FindFlows(f, balance);
    FindResidual(figures, balance);
    JudgeProductivity(figures, f, balance);
}

} // namespace leontief
