// Interval arithmetic over doubles, every bound rounded outward, and the directed roundings
// it is made of. These are computed in the default rounding to nearest: the nearest result is
// moved one step outward only where the exact error, found by an error-free transformation,
// lies beyond it. The answers are those of the processor's directed rounding modes (up to the
// sign of a zero), which not every target has: WebAssembly rounds to nearest only.
//
//   SumUp(1, 0x1p-60)       = 1 + 0x1p-52      SumDown(1, 0x1p-60)  = 1
//   ProductUp(0.5, 0.5)     = 0.25             exact: no step
//   QuotientDown(1, 3)      = the double just below 1/3
//   [1, 2] * [-3, 0.5]      = [-6, 1]
//   [1, 2] / [-2, -1]       = [-2, -0.5]
//
// Where the exact error is not representable (operands far outside [2^-450, 2^450]), the step is
// taken whenever the result may be inexact: the bound stays sound, one unit wider at most.
#pragma once

namespace leontief {

double SumUp(double a, double b);
double SumDown(double a, double b);
double ProductUp(double a, double b);
double ProductDown(double a, double b);
double QuotientUp(double a, double b);
double QuotientDown(double a, double b);

// Each result holds every exact result of operands taken from the operands' intervals.
struct Interval {
    double low;
    double high;
};

Interval Multiply(const Interval& x, const Interval& y);
// y lies wholly on one side of 0.
Interval Divide(const Interval& x, const Interval& y);
Interval Subtract(const Interval& x, const Interval& y);

} // namespace leontief
