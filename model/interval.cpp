/*
 * Gives the directed roundings and interval operations ordinary linkable definitions, each handing
 * its operands unchanged to the inline version of the same name.
 */
#include "interval.h"

#include "interval_inline.h"

namespace leontief {

// The qualifier is needed: a plain SumUp here would name this function and recurse without end.
double SumUp(double a, double b) {
    return interval_inline::SumUp(a, b);
}
double SumDown(double a, double b) {
    return interval_inline::SumDown(a, b);
}
double ProductUp(double a, double b) {
    return interval_inline::ProductUp(a, b);
}
double ProductDown(double a, double b) {
    return interval_inline::ProductDown(a, b);
}
double QuotientUp(double a, double b) {
    return interval_inline::QuotientUp(a, b);
}
double QuotientDown(double a, double b) {
    return interval_inline::QuotientDown(a, b);
}
Interval Multiply(const Interval& x, const Interval& y) {
    return interval_inline::Multiply(x, y);
}
// y is passed on untested, so the caller must first rule out a divisor such as [-1, 1].
Interval Divide(const Interval& x, const Interval& y) {
    return interval_inline::Divide(x, y);
}
Interval Subtract(const Interval& x, const Interval& y) {
    return interval_inline::Subtract(x, y);
}

} // namespace leontief
