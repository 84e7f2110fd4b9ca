// The stored double of each element of an exchange step and of X = S * Y, computed in hardware
// doubles where the double is certain: the same bits as the extended arithmetic, at the speed of
// a handful of double operations.
//
// The calculation evaluates each element in the extended format and stores it as a double:
//   Quotient     x / p                     round53(round64(x / p))
//   Exchange     w - (a * b) / p           round53(round64(w - round64(round64(a * b) / p)))
//   ProductSum   s * y + x                 round53(round64(round64(s * y) + x))
// with x, w, a, b, p, s, y doubles and p not zero. Each function below computes the exact value v
// of its expression as a rounded double r plus its exact error err, with error-free
// transformations (the product's exact low part by FMA, or by Dekker's split where there is no
// FMA; the quotient's exact remainder; Knuth's two-sum), and a bound B on how far the extended
// roundings and its own few rounded operations can move the result away from r + err. When
// |err| + B is less than half the gap from r to either neighbouring double, it returns true and
// r; otherwise false, and the caller computes the element by the exact extended route.
//
// Why that is the extended arithmetic's double. Let D be the 64-bit value the extended
// arithmetic rounds to a double. The proof per function shows |D - (r + err)| <= B, so D lies in
// the open interval (r - g, r + g), g being half the gap to the nearer neighbour of r. Every real
// number in that interval has r as its one nearest double, with no tie: so the second rounding,
// 64 to 53 bits, gives r whatever the first rounding (and its ties to even) made of D. The
// interval holds no rounding boundary of the 53-bit format; the 64-bit boundaries inside it do
// not matter, because each 64-bit rounding is counted in B by its error alone.
//
// Each extended rounding of a value z has a relative error of at most u = 2^-64 (to nearest, and
// every intermediate is a normal extended number: the doubles' products and quotients lie far
// inside the extended exponent range, and the ranges below exclude zero results). Each rounded
// double operation on normal numbers has a relative error of at most 2^-53, and of at most 2^-53
// of the rounded result too; in the subnormal range an addition is exact and any other operation
// is off by at most 2^-1075. The operands are held to magnitudes below 2^900 and the products,
// quotients and pivots to magnitudes in [2^-900, 2^900] (kLow, kHigh): there no double operation
// overflows, Dekker's split is exact, the products' low parts and the remainders are exact
// doubles, and r is a normal double at least 2^-960 (kLowestResult), so that g is an exact normal
// double. Outside these ranges, and for zero or subnormal results, the functions give false.
// A zero product (an operand zero) is exact in both formats, and the double expression then
// gives the extended arithmetic's bits, signs of zero included: the functions return it.
//
// Built without contraction into fused operations (the model's options). On a processor with
// FMA contraction could only fuse where the exact transformations use std::fma anyway; Dekker's
// split is used only where there is no FMA instruction to fuse into.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace leontief {
namespace stored_elements {

#if FLT_EVAL_METHOD != 0
// Doubles evaluated wider (the x87 unit's stack) would round twice: no fast path there.
constexpr bool kAvailable = false;
#else
constexpr bool kAvailable = true;
#endif

constexpr double kLow = 0x1p-900;
constexpr double kHigh = 0x1p900;
constexpr double kLowestResult = 0x1p-960;

inline bool Within(double magnitude) {
    return magnitude >= kLow && magnitude <= kHigh;
}

// The exact error of the rounded product h = a * b, for |a|, |b| <= kHigh and |h| >= kLow.
inline double ProductError(double a, double b, double h) {
#if defined(FP_FAST_FMA)
    return std::fma(a, b, -h);
#else
    // Dekker: each operand split into halves of 26 bits, whose four products are exact.
    constexpr double kSplitter = 0x1p27 + 1;
    const double ca = kSplitter * a, cb = kSplitter * b;
    const double aHigh = ca - (ca - a), bHigh = cb - (cb - b);
    const double aLow = a - aHigh, bLow = b - bHigh;
    return ((aHigh * bHigh - h) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
#endif
}

// The exact remainder x - q * p of the rounded quotient q = x / p: a double when |x|, |p|, |q|
// lie in [kLow, kHigh]. Without FMA: q * p = high + low exactly; x - high is exact, the two
// being within a factor 2 of each other (Sterbenz), and the remainder, a double, is then the
// exactly rounded (x - high) - low.
inline double QuotientRemainder(double x, double p, double q) {
#if defined(FP_FAST_FMA)
    return std::fma(-q, p, x);
#else
    const double high = q * p;
    return (x - high) - ProductError(q, p, high);
#endif
}

// Knuth's two-sum: a + b = sum + error exactly, short of overflow.
struct Sum {
    double sum;
    double error;
};
inline Sum TwoSum(double a, double b) {
    const double s = a + b;
    const double bVirtual = s - a;
    const double aVirtual = s - bVirtual;
    return {s, (a - aVirtual) + (b - bVirtual)};
}

// Half the gap from r to the nearer neighbouring double: half a unit in its last place, a quarter
// below a power of two. Exact for a normal |r| >= kLowestResult.
inline double HalfGap(double r) {
    std::uint64_t bits;
    std::memcpy(&bits, &r, sizeof bits);
    const std::uint64_t exponentBits = bits & (std::uint64_t{0x7FF} << 52);
    const bool powerOfTwo = (bits & ((std::uint64_t{1} << 52) - 1)) == 0;
    double power;
    std::memcpy(&power, &exponentBits, sizeof power);
    return power * (powerOfTwo ? 0x1p-54 : 0x1p-53);
}

// Whether r is the double of every value within `spread` of it: |r| normal and at least
// kLowestResult, spread below the half gap. A NaN anywhere gives false. The comparison is of the
// rounded sum |err| + B with a double g; rounding is monotonic, so the rounded sum below g means
// the exact one is.
inline bool Certain(double r, double error, double bound) {
    const double magnitude = std::fabs(r);
    return magnitude >= kLowestResult && magnitude <= DBL_MAX &&
           std::fabs(error) + bound < HalfGap(r);
}

// x / p. The proof: q = fl(x / p), rem = x - q p exact, v = x / p = q + rem / p. t = fl(rem / p)
// is off by at most 2^-53 |t| + 2^-1075. The extended quotient D = v (1 + d), |d| <= 2^-64, and
// |v| <= |q| (1 + 2^-52). So |D - (q + t)| <= 2^-53 |t| + 2^-1075 + 2^-64 (1 + 2^-52) |q|.
// B = 2^-52 |t| + 2^-63 |q| is twice each term; the slack of the last, at least 2^-963, covers
// 2^-1075 and the roundings of B's own sum (relative 2^-53 each, its products being exact or, in
// the subnormal range, off by 2^-1075). Here r = q and err = t.
inline bool Quotient(double x, double p, double& result) {
    const double q = x / p;
    if (x == 0) {
        result = q; // a signed zero, as the extended quotient
        return true;
    }
    if (!Within(std::fabs(x)) || !Within(std::fabs(p)) || !Within(std::fabs(q))) {
        return false;
    }
    const double t = QuotientRemainder(x, p, q) / p;
    const double bound = 0x1p-52 * std::fabs(t) + 0x1p-63 * std::fabs(q);
    result = q;
    return Certain(q, t, bound);
}

// w - (a * b) / p. The proof: h = fl(a b), l = a b - h exact; q = fl(h / p), rem = h - q p
// exact; so the quotient of the exact product is z = (h + l) / p = q + X, X = (rem + l) / p.
// |rem| <= 2^-53 |q| |p|, |l| <= 2^-53 |h| <= 2^-53 (1 + 2^-52) |q| |p|, so |X| <= 2^-52
// (1 + 2^-53) |q|, and t = fl(fl(rem + l) / p) is off from X by at most 2^-103 |q| + 2^-1075 (two
// roundings of relative 2^-53; in the subnormal range the addition is exact and the quotient off
// by 2^-1075 at most). Two-sum: w - q = s + e exactly;
// c = fl(e - t) is off from e - t by at most 2^-53 |c| (exact if subnormal). Two-sum once more:
// s + c = r + err exactly. Then the exact value v = w - z = r + err + (e - t - c) + (t - X), and
// |v - (r + err)| <= E1 = 2^-53 |c| + 2^-103 |q| + 2^-1075.
// The extended arithmetic: P = a b (1 + d1), Q = (P / p)(1 + d2), D = (w - Q)(1 + d3), each
// |di| <= u = 2^-64. |z - Q| <= (2u + u^2) |z| and D - v = d3 (w - Q) + (z - Q), so
// |D - v| <= u |v| + (1 + u)(2u + u^2) |z|, with |v| <= |r| (1 + 2^-53) + E1 and |z| <= |q|
// (1 + 2^-51): |D - v| <= 2^-64 (1 + 2^-52) |r| + 2^-63 (1 + 2^-49) |q| + 2^-64 E1.
// Together |D - (r + err)| <= 2^-53 (1 + 2^-60) |c| + 2^-64 (1 + 2^-52) |r| + 2^-63 (1 + 2^-39)
// |q| + 2^-1074, and B = 2^-52 |c| + 2^-63 |r| + 2^-62 |q| is about twice each term; as in Quotient
// the slack covers B's own roundings.
inline bool Exchange(double w, double a, double b, double p, double& result) {
    const double h = a * b;
    if (a == 0 || b == 0) {
        result = w - h / p; // an exact signed zero subtracted, as in the extended arithmetic
        return true;
    }
    const double q = h / p;
    if (!(std::fabs(a) <= kHigh && std::fabs(b) <= kHigh && std::fabs(w) <= kHigh) ||
        !Within(std::fabs(h)) || !Within(std::fabs(p)) || !Within(std::fabs(q))) {
        return false;
    }
    const double l = ProductError(a, b, h);
    const double t = (QuotientRemainder(h, p, q) + l) / p;
    const Sum difference = TwoSum(w, -q);
    const double c = difference.error - t;
    const Sum total = TwoSum(difference.sum, c);
    const double bound =
        0x1p-52 * std::fabs(c) + 0x1p-63 * std::fabs(total.sum) + 0x1p-62 * std::fabs(q);
    result = total.sum;
    return Certain(total.sum, total.error, bound);
}

// s * y + x. The proof: h = fl(s y), l = s y - h exact; two-sum x + h = s1 + e exactly;
// c = fl(e + l), off from e + l by at most 2^-53 |c|; two-sum s1 + c = r + err. The exact value
// v = s y + x = r + err + (e + l - c), |v - (r + err)| <= E1 = 2^-53 |c|.
// The extended arithmetic: P = s y (1 + d1), D = (P + x)(1 + d2), |di| <= 2^-64, so
// |D - v| <= 2^-64 |P + x| + |P - s y| <= 2^-64 |v| + 2^-64 (1 + 2^-64) |s y|, with
// |v| <= |r| (1 + 2^-53) + E1 and |s y| <= |h| (1 + 2^-53). Together |D - (r + err)| <=
// 2^-53 (1 + 2^-63) |c| + 2^-64 (1 + 2^-52) (|r| + |h|), and B = 2^-52 |c| + 2^-63 (|r| + |h|)
// is twice each term, its slack (at least 2^-963 from the |h| term) covering its own roundings.
inline bool ProductSum(double s, double y, double x, double& result) {
    const double h = s * y;
    if (s == 0 || y == 0) {
        result = h + x; // an exact signed zero added, as in the extended arithmetic
        return true;
    }
    if (!(std::fabs(s) <= kHigh && std::fabs(y) <= kHigh && std::fabs(x) <= kHigh) ||
        !Within(std::fabs(h))) {
        return false;
    }
    const double l = ProductError(s, y, h);
    const Sum first = TwoSum(x, h);
    const double c = first.error + l;
    const Sum total = TwoSum(first.sum, c);
    const double bound =
        0x1p-52 * std::fabs(c) + 0x1p-63 * std::fabs(total.sum) + 0x1p-63 * std::fabs(h);
    result = total.sum;
    return Certain(total.sum, total.error, bound);
}

} // namespace stored_elements
} // namespace leontief
