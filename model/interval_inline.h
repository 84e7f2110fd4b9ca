// The interval arithmetic of interval.h, inline, for the model's own sources that run it in
// loops (the pivot bounds); interval.h's functions are these. Only for sources built as the
// model is, without contraction into fused operations: the transformations rely on every
// operation being rounded on its own, and to a double, not to a wider format.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "interval.h"

static_assert(FLT_EVAL_METHOD == 0,
              "the error-free transformations need doubles evaluated as doubles");

namespace leontief {
namespace interval_inline {

// A result rounded to nearest, and the exact value's side of it: error > 0 above, < 0 below, 0
// exact, NaN unknown.
struct Rounded {
    double value;
    double error;
};

// A result the transformations cannot take: of operands that are not all finite it is exact, an
// infinity of finite ones is an overflow, whose exact value lies toward 0.
inline Rounded Unverified(double value, bool finiteOperands) {
    if (!finiteOperands || std::isnan(value)) {
        return {value, 0};
    }
    if (std::isinf(value)) {
        return {value, -value};
    }
    return {value, NAN};
}

// Knuth's two-sum: exact wherever the sum does not overflow.
inline Rounded Sum(double a, double b) {
    const double s = a + b;
    if (!std::isfinite(s)) {
        return Unverified(s, std::isfinite(a) && std::isfinite(b));
    }
    const double bVirtual = s - a;
    const double aVirtual = s - bVirtual;
    return {s, (a - aVirtual) + (b - bVirtual)};
}

// Operands in this range have products whose halves and low parts stay normal doubles.
inline bool SplitsExactly(double x) {
    const double magnitude = std::fabs(x);
    return magnitude >= 0x1p-450 && magnitude <= 0x1p450;
}

// Dekker's product: a * b = high + low exactly, for operands that split exactly.
struct Product {
    double high;
    double low;
};

inline Product ExactProduct(double a, double b) {
    constexpr double kSplitter = 0x1p27 + 1;
    auto split = [](double x) {
        const double scaled = kSplitter * x;
        const double upper = scaled - (scaled - x);
        return Product{upper, x - upper};
    };
    const Product x = split(a), y = split(b);
    const double high = a * b;
    const double low = ((x.high * y.high - high) + x.high * y.low + x.low * y.high) + x.low * y.low;
    return {high, low};
}

// A zero or a non-finite operand: the product or quotient is exact (or NaN).
inline bool ExactOperands(double a, double b) {
    return a == 0 || b == 0 || !std::isfinite(a) || !std::isfinite(b);
}

inline Rounded Multiply(double a, double b) {
    const double p = a * b;
    if (ExactOperands(a, b)) {
        return {p, 0};
    }
    if (!SplitsExactly(a) || !SplitsExactly(b)) {
        return Unverified(p, true);
    }
    return {p, ExactProduct(a, b).low};
}

// The remainder a - q * b of a quotient rounded to nearest is a double, and so is each step of
// it here; its sign over b's is the side of the exact quotient.
inline Rounded Divide(double a, double b) {
    const double q = a / b;
    if (ExactOperands(a, b)) {
        return {q, 0};
    }
    if (!SplitsExactly(a) || !SplitsExactly(b) || !SplitsExactly(q)) {
        return Unverified(q, true);
    }
    const Product qb = ExactProduct(q, b);
    const double remainder = (a - qb.high) - qb.low;
    return {q, b > 0 ? remainder : -remainder};
}

// x, or the next double above it: its bits as an integer count the doubles of one sign in
// order. Past the largest double that is infinity, and from an overflow's -infinity the lowest
// double, as the directed modes give. Without branches: whether to step is the rounding's
// error, as good as random.
inline double StepUpIf(bool step, double x) {
    x += 0.0; // -0 becomes +0, whose next double is the smallest one
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const std::uint64_t negative = bits >> 63;
    bits += static_cast<std::uint64_t>(step) * (1 - 2 * negative);
    std::memcpy(&x, &bits, sizeof bits);
    return x;
}

inline double Up(const Rounded& r) {
    return StepUpIf(!(r.error <= 0), r.value);
}

inline double Down(const Rounded& r) {
    return -StepUpIf(!(r.error >= 0), -r.value);
}

inline double SumUp(double a, double b) {
    return Up(Sum(a, b));
}
inline double SumDown(double a, double b) {
    return Down(Sum(a, b));
}
inline double ProductUp(double a, double b) {
    return Up(Multiply(a, b));
}
inline double ProductDown(double a, double b) {
    return Down(Multiply(a, b));
}
inline double QuotientUp(double a, double b) {
    return Up(Divide(a, b));
}
inline double QuotientDown(double a, double b) {
    return Down(Divide(a, b));
}

// A product or quotient of two bounds, rounded outward.
using BoundOperation = double (*)(double, double);

// Which bounds of x and y make the bounds of a product or a quotient depends on their signs
// only; NaN, from an infinite bound times 0, makes both bounds NaN, so that no sign is read from
// the other one.
inline Interval Bounds(BoundOperation down, double xLow, double yLow, BoundOperation up,
                       double xHigh, double yHigh) {
    const Interval r{down(xLow, yLow), up(xHigh, yHigh)};
    if (std::isnan(r.low) || std::isnan(r.high)) {
        return {NAN, NAN};
    }
    return r;
}

inline Interval Multiply(const Interval& x, const Interval& y) {
    const BoundOperation down = ProductDown, up = ProductUp;
    if (x.low >= 0) {
        if (y.low >= 0) {
            return Bounds(down, x.low, y.low, up, x.high, y.high);
        }
        if (y.high <= 0) {
            return Bounds(down, x.high, y.low, up, x.low, y.high);
        }
        return Bounds(down, x.high, y.low, up, x.high, y.high);
    }
    if (x.high <= 0) {
        if (y.low >= 0) {
            return Bounds(down, x.low, y.high, up, x.high, y.low);
        }
        if (y.high <= 0) {
            return Bounds(down, x.high, y.high, up, x.low, y.low);
        }
        return Bounds(down, x.low, y.high, up, x.low, y.low);
    }
    if (y.low >= 0) {
        return Bounds(down, x.low, y.high, up, x.high, y.high);
    }
    if (y.high <= 0) {
        return Bounds(down, x.high, y.low, up, x.low, y.low);
    }
    const Interval a = Bounds(down, x.low, y.high, up, x.low, y.low);
    const Interval b = Bounds(down, x.high, y.low, up, x.high, y.high);
    if (std::isnan(a.low) || std::isnan(b.low)) {
        return {NAN, NAN};
    }
    return {a.low < b.low ? a.low : b.low, a.high > b.high ? a.high : b.high};
}

inline Interval Divide(const Interval& x, const Interval& y) {
    const BoundOperation down = QuotientDown, up = QuotientUp;
    if (y.low > 0) {
        if (x.low >= 0) {
            return Bounds(down, x.low, y.high, up, x.high, y.low);
        }
        if (x.high <= 0) {
            return Bounds(down, x.low, y.low, up, x.high, y.high);
        }
        return Bounds(down, x.low, y.low, up, x.high, y.low);
    }
    if (x.low >= 0) {
        return Bounds(down, x.high, y.high, up, x.low, y.low);
    }
    if (x.high <= 0) {
        return Bounds(down, x.high, y.low, up, x.low, y.high);
    }
    return Bounds(down, x.high, y.high, up, x.low, y.high);
}

inline Interval Subtract(const Interval& x, const Interval& y) {
    return {SumDown(x.low, -y.high), SumUp(x.high, -y.low)};
}

} // namespace interval_inline
} // namespace leontief
