// The inter-industry balance of a finished calculation: the flows between the sectors, the value
// added, the totals, how well X solves the model, and whether the economy is productive.
//
// The arithmetic is the calculation's own: every figure is evaluated in the x87 extended format
// and rounded to a double once, where it is stored, so it is the same bits on every machine.
//   flow x_ij       = a_ij * X_j
//   intermediate consumption of sector j = x_0j + x_1j + ... + x_(n-1)j
//   value added v_j = X_j - x_0j - x_1j - ... - x_(n-1)j        (subtracted in that order)
//   column total    = x_0j + x_1j + ... + x_(n-1)j + v_j         (equals X_j up to rounding)
//   residual        = max_i |X_i - a_i0 X_0 - ... - a_i(n-1) X_(n-1) - y_i| / max_i |y_i|
//                     (the absolute largest difference when Y is zero), the differences summed
//                     exactly and the quotient rounded once, so the residual's own error is a
//                     few units in its last place however large X is beside Y
// A figure beyond a double does not fail the balance: it is kOverflowed, and so are the figures
// that would be computed from it.
// For the first worked example, A = (0.2, 0.3; 0.1, 0.4), Y = (100, 200): the flows are
// (53.3333333333333, 113.333333333333; 26.6666666666667, 151.111111111111), the value added
// (186.666666666667, 113.333333333333).
#pragma once

#include <cmath>
#include <vector>

#include "gross_output.h"

namespace leontief {

// Judged on the exact pivots of E - A as stored, whose signs the pivot bounds settle.
enum class Productivity {
    kProductive,    // every pivot of the exchange steps is positive, so S >= 0
    kNotProductive, // a pivot is zero or negative
    kBorder,        // a pivot's sign is lost in the rounding: A is at the border of productivity
    kNotApplicable, // A has a negative entry: the criterion is for non-negative A only
};

inline constexpr double kOverflowed = HUGE_VAL;

// A residual above this says that X does not solve the model.
constexpr double kLargestReliableResidual = 1e-9;

// Why the residual is above kLargestReliableResidual.
enum class Unreliability {
    kNone,
    // X is too small for doubles: the rounding of its subnormal figures to the spacing of the
    // subnormal doubles could by itself make the residual larger than the threshold.
    kUnderflow,
    // Otherwise: the figures' relative rounding is magnified beyond the threshold, which takes
    // an X far larger than Y, that is E - A nearly singular.
    kNearlySingular,
};

struct Balance {
    int n = 0;
    std::vector<double> flows;                   // x_ij at i * n + j
    std::vector<double> intermediateConsumption; // sum of column j's flows
    std::vector<double> valueAdded;              // v_j
    std::vector<double> columnTotals;            // sum of column j's flows and its value added
    double finalProductTotal = 0;                // y_0 + ... + y_(n-1)
    double grossOutputTotal = 0;                 // X_0 + ... + X_(n-1)
    double residual = 0;
    bool reliable = true; // residual <= kLargestReliableResidual
    Unreliability unreliability = Unreliability::kNone;

    Productivity productivity = Productivity::kNotApplicable;
    int firstNonPositivePivot = -1; // the exchange step, when not productive
    int uncertainPivot = -1;        // the exchange step, when at the border
    // The sufficient condition: every column sum of A is below 1. firstColumnNotBelowOne is the
    // first column whose sum is 1 or more, -1 when the condition holds.
    bool columnSumsBelowOne = false;
    int firstColumnNotBelowOne = -1;
    double firstColumnSum = 0;        // that column's sum
    std::vector<int> negativeOutputs; // the sectors i with X_i < 0
};

Balance BalanceOf(const GrossOutputFigures& figures);
// The same into balance, whose vectors keep their room from the table it held before.
void BalanceInto(Balance& balance, const GrossOutputFigures& figures);

} // namespace leontief
