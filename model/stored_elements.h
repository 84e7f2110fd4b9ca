// The stored double of each element of an exchange step and of X = S * Y, computed in hardware
// doubles where the double is certain: the same bits as the extended arithmetic, at the speed of
// a handful of double operations.
//
// The calculation evaluates each element in the extended format and stores it as a double:
//   Quotient     x / p                     round53(round64(x / p))
//   Exchange     w - (a * b) / p           round53(round64(w - round64(round64(a * b) / p)))
//   ProductSum   s * y + x                 round53(round64(round64(s * y) + x))
// with x, w, a, b, p, s, y doubles and p not zero. Each function below computes the exact value v
// of its expression, nearly, as a rounded double r plus its exact error err, with error-free
// transformations (the product's exact low part by FMA, or by Dekker's split where there is no
// FMA; the quotient's remainder; Knuth's two-sum), no division (the pivot's reciprocal is
// computed once a step), and a bound B on how far the extended roundings and its own few rounded
// operations can move the result away from r + err. When |err| + B is less than half the gap
// from r to either neighbouring double, it returns true and r; otherwise false, and the caller
// computes the element by the exact extended route. Every element is computed without a branch,
// so that a row of them vectorises.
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
// overflows, Dekker's split is exact and the products' low parts are exact doubles; g is exact, or,
// for the least results, zero or a NaN, which fails the test. Outside these ranges the functions
// give false. A zero product (an operand zero) is exact in both formats, and the double
// expression then gives the extended arithmetic's bits, signs of zero included: the functions
// return it.
//
// Built without contraction into fused operations (the model's options). Were a product and a
// sum fused all the same, it would be in the bound or a zero case, whose products are exact, so
// nothing would change; Dekker's split, which fusing would break, is used only where there is no
// FMA instruction to fuse into.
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

inline bool Within(double magnitude) {
    return (magnitude >= kLow) & (magnitude <= kHigh);
}

// Whether the product's error and the quotient's remainder are fused operations (kFused) or
// Dekker's: by default as the target has FMA; a function built for a processor with FMA (the
// x86-64 row below, the small tables' steps and X = S * Y) asks for it. Either gives the same
// exact values, so the same bits.
#if defined(FP_FAST_FMA)
constexpr bool kFusedByDefault = true;
#else
constexpr bool kFusedByDefault = false;
#endif

// The exact error of the rounded product h = a * b, for |a|, |b| <= kHigh and |h| >= kLow.
template <bool kFused = kFusedByDefault> inline double ProductError(double a, double b, double h) {
    if constexpr (kFused) {
        return std::fma(a, b, -h);
    }
    // Dekker: each operand split into halves of 26 bits, whose four products are exact.
    constexpr double kSplitter = 0x1p27 + 1;
    const double ca = kSplitter * a, cb = kSplitter * b;
    const double aHigh = ca - (ca - a), bHigh = cb - (cb - b);
    const double aLow = a - aHigh, bLow = b - bHigh;
    return ((aHigh * bHigh - h) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
}

// Knuth's two-sum: a + b = sum + error exactly, short of overflow (in the subnormal range too).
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

// Dekker's fast two-sum: a + b = sum + error exactly where |a| >= |b|, short of overflow.
inline Sum FastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

inline std::uint64_t BitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
inline double OfBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// a if condition, else b: a selection of bits, not a branch, so that both are computed and a row
// of elements vectorises.
inline double Select(bool condition, double a, double b) {
    const std::uint64_t mask = 0 - static_cast<std::uint64_t>(condition);
    return OfBits((BitsOf(a) & mask) | (BitsOf(b) & ~mask));
}

// Half the gap from r to the nearer neighbouring double: half a unit in its last place,
// 2^(e - 53) for |r| in [2^e, 2^(e + 1)), a quarter below a power of two, 2^(e - 54); that is,
// half the gap from |r| down to the next double, whose bits are those of |r| less one. The gap is
// exact (the two within a factor 2: Sterbenz), a power of two, and so is its half, except for the
// least gap, 2^-1074 (a subnormal or the least normal |r|), whose half rounds to zero. A zero r
// gives the bits of a NaN for the next double, and so a NaN.
inline double HalfGap(double r) {
    const double magnitude = std::fabs(r);
    return (magnitude - OfBits(BitsOf(magnitude) - 1)) * 0.5;
}

// Whether r is the double of every value within |err| + B of it: |err| + B below the half gap.
// A NaN anywhere gives false; so does an infinite r, whose two-sum error is a NaN or infinite. The
// comparison is of the rounded sum |err| + B with a double g; rounding is monotonic, so the rounded
// sum below g means the exact one is.
inline bool Certain(double r, double error, double bound) {
    return std::fabs(error) + bound < HalfGap(r);
}

// The pivot p of an exchange step, with its rounded reciprocal ip = (1 / p)(1 + e0), |e0| <= 2^-53,
// so that no element divides. Usable when kLow <= |p| <= kHigh (ip is then a normal double);
// otherwise, a zero pivot among them, every element of the step takes the exact route.
struct Pivot {
    explicit Pivot(double value)
        : p(value), reciprocal(1 / value), usable(Within(std::fabs(value))) {}
    double p;
    double reciprocal;
    bool usable;
};

// The remainder rem = x - q p of a quotient q = fl(x ip) = (x / p)(1 + n), |n| <= 2^-52
// (1 + 2^-53), for |x|, |q| in [kLow, kHigh]. Its magnitude is at most 2^-52 (1 + 2^-51) |q| |p|;
// it is computed with a relative error of at most 2^-53 (exactly in the subnormal range): by FMA,
// one rounding; without it, q p = high + low exactly, x - high exactly (the two within a factor 2
// of each other: Sterbenz), then one rounding of (x - high) - low.
template <bool kFused = kFusedByDefault>
inline double QuotientRemainder(double x, double p, double q) {
    if constexpr (kFused) {
        return std::fma(-q, p, x);
    }
    const double high = q * p;
    return (x - high) - ProductError<false>(q, p, high);
}

// x / p. The proof: q = fl(x ip), v = x / p = q + rem / p. t = fl(rem_c ip), three roundings of
// rem / p (the remainder's, the reciprocal's, the product's): |t - rem / p| <= 3.01 * 2^-53 *
// 2^-52 |q| <= 2^-102 |q|, or 2^-1075 more in the subnormal range. Two-sum: q + t = r + err
// exactly, so |v - (r + err)| <= 2^-102 |q| + 2^-1075. The extended quotient D = v (1 + d),
// |d| <= 2^-64, |v| <= |q| (1 + 2^-51): |D - (r + err)| <= 2^-64 (1 + 2^-37) |q| + 2^-1075.
// B = 2^-63 |q| (exact) is twice the main term, and the slack, at least 2^-965, covers the rest.
// A zero x gives a zero of the sign of x / p, which x p has too.
template <bool kFused = kFusedByDefault>
inline bool Quotient(double x, const Pivot& pivot, double& result) {
    const double q = x * pivot.reciprocal;
    const double t = QuotientRemainder<kFused>(x, pivot.p, q) * pivot.reciprocal;
    const Sum total = TwoSum(q, t);
    const bool xInRange = Within(std::fabs(x));
    const bool qInRange = Within(std::fabs(q));
    const bool inRange = xInRange & qInRange;
    const bool zero = x == 0;
    result = Select(zero, x * pivot.p, total.sum);
    return pivot.usable &
           (zero | (inRange & Certain(total.sum, total.error, 0x1p-63 * std::fabs(q))));
}

// The factor b / p that a row of exchange-step elements w - (a * b) / p shares (b is the row's
// element in the pivot column), as high + low: high = fl(b ip) = (b / p)(1 + n), |n| <= 2^-52
// (1 + 2^-53), and low = fl(rem_c ip) for the remainder rem = b - high p as above, so that
// b / p = high + rem / p exactly. low is off from rem / p by its three roundings (the
// remainder's, the reciprocal's, the product's), at most 3.01 * 2^-53 |rem / p|, or 2^-1075 more
// in the subnormal range; and |rem / p| = |b / p - high| <= 2^-52 (1 + 2^-51) |high|. In range
// when b and high lie in [kLow, kHigh], as for a quotient. A zero b makes high a zero of the sign
// of b / p (the reciprocal is finite where the pivot is usable).
template <bool kFused = kFusedByDefault> struct RowFactor {
    RowFactor(double b, const Pivot& pivot)
        : high(b * pivot.reciprocal),
          low(QuotientRemainder<kFused>(b, pivot.p, high) * pivot.reciprocal),
          pivotUsable(pivot.usable), inRange(Within(std::fabs(b)) && Within(std::fabs(high))),
          zero(b == 0) {}
    double high;
    double low;
    bool pivotUsable;
    bool inRange;
    bool zero;
};

// w - (a * b) / p, with the row's factor f of b / p. The proof: q = fl(a high), l = a high - q
// exact (|a|, |high| <= kHigh, |q| >= kLow). The quotient of the exact product is
// z = a b / p = q + X, X = l + a rem / p, with |l| <= 2^-53 |q| and |a rem / p| <=
// 2^-52 (1 + 2^-50) |q|, so |X| <= 3 * 2^-53 (1 + 2^-50) |q|; t = fl(l + fl(a low)) is off from X
// by at most 6.03 * 2^-106 |q| (low's error, times |a| <= |q| (1 + 2^-53) / |high|), 2^-105
// (1 + 2^-49) |q| (the product's rounding), 3 * 2^-106 (1 + 2^-49) |q| (the sum's), so by at most
// 2^-102 |q|, and |t| <= 2^-51 |q|; in the subnormal range low's 2^-1075, times |a| <= 2^900 |q|,
// adds 2^-175 |q|, the product's 2^-1075, and the sum is exact. Two-sum: w - q = s + e exactly,
// |e| <= 2^-53 |s|; c = fl(e - t) is off from e - t by at most 2^-53 |c| (exact if subnormal),
// and |c| <= (1 + 2^-53)(|e| + |t|). Fast two-sum: where |s| < |c|, that gives
// |c| <= 2^-51 (1 + 2^-51) |q| and |r| <= 2^-50 (1 + 2^-50) |q|, so B >= 2^-62 |q| exceeds
// 2^-53 |r| >= g: false, whatever err. Elsewhere s + c = r + err exactly, so
// |s| <= |r| (1 + 2^-53) + |c| and |c| <= 2^-53 (1 + 2^-51) |r| + 2^-51 (1 + 2^-51) |q|.
// Then the exact value v = w - z = r + err + (e - t - c) + (t - X), and |v - (r + err)| <= E1 =
// 2^-53 |c| + 2^-102 |q| + 2^-1075 <= 2^-106 (1 + 2^-51) |r| + 2^-101 |q| + 2^-1075.
// The extended arithmetic: P = a b (1 + d1), Q = (P / p)(1 + d2), D = (w - Q)(1 + d3), each
// |di| <= u = 2^-64. |z - Q| <= (2u + u^2) |z| and D - v = d3 (w - Q) + (z - Q), so
// |D - v| <= u |v| + (1 + u)(2u + u^2) |z|, with |v| <= |r| (1 + 2^-53) + E1 and |z| <= |q|
// (1 + 2^-51): |D - v| <= 2^-64 (1 + 2^-52) |r| + 2^-63 (1 + 2^-49) |q| + 2^-64 E1.
// Together |D - (r + err)| <= 2^-64 (1 + 2^-41) |r| + 2^-63 (1 + 2^-37) |q| + 2^-1074, and
// B = 2^-63 |r| + 2^-62 |q| is about twice each term. B's own roundings (a sum of relative 2^-53,
// products exact or off by 2^-1075 in the subnormal range) and the absolute terms are covered by
// the slack of its last term, at least 2^-963.
// A zero a (in a row in range) or b makes q a zero of the sign of (a * b) / p, exact in both
// formats, and s = w - q the extended arithmetic's bits, signs of zero included.
// B's factors, |r| and |q|: the row functions of wide_rows.cpp use them too.
constexpr double kExchangeResultBound = 0x1p-63;
constexpr double kExchangeQuotientBound = 0x1p-62;

template <bool kFused = kFusedByDefault>
inline bool Exchange(double w, double a, const RowFactor<kFused>& f, double& result) {
    const double q = a * f.high;
    const double l = ProductError<kFused>(a, f.high, q);
    const double t = l + a * f.low;
    const Sum difference = TwoSum(w, -q);
    const double c = difference.error - t;
    const Sum total = FastTwoSum(difference.sum, c);
    const double bound =
        kExchangeResultBound * std::fabs(total.sum) + kExchangeQuotientBound * std::fabs(q);
    const bool qInRange = Within(std::fabs(q));
    const bool inRange = (std::fabs(a) <= kHigh) & (std::fabs(w) <= kHigh) & qInRange;
    const bool zero = ((a == 0) & f.inRange) | f.zero;
    result = Select(zero, difference.sum, total.sum);
    return f.pivotUsable & (zero | (f.inRange & inRange & Certain(total.sum, total.error, bound)));
}

// x / p for the x of a row's factor, b: the factor's high and low are the q and t that Quotient
// computes for it, and its range and zero the same tests, so the same result and answer.
template <bool kFused = kFusedByDefault>
inline bool Quotient(const RowFactor<kFused>& f, double x, const Pivot& pivot, double& result) {
    const Sum total = TwoSum(f.high, f.low);
    result = Select(f.zero, x * pivot.p, total.sum);
    return pivot.usable &
           (f.zero | (f.inRange & Certain(total.sum, total.error, 0x1p-63 * std::fabs(f.high))));
}

// The element alone, its row's factor computed for it.
template <bool kFused = kFusedByDefault>
inline bool Exchange(double w, double a, double b, const Pivot& pivot, double& result) {
    return Exchange<kFused>(w, a, RowFactor<kFused>(b, pivot), result);
}

// A row of exchange-step elements, w[c] - a[c] * b / p, in hardware doubles: certain[c] says
// whether row[c] is the extended arithmetic's double.
template <bool kFused = kFusedByDefault>
inline void ExchangeRow(int n, const double* __restrict w, const double* __restrict a, double b,
                        const Pivot& pivot, double* __restrict row, bool* __restrict certain) {
    // Held here, not to be read again after each store: a row could alias the pivot.
    const RowFactor<kFused> factor(b, pivot);
    for (int c = 0; c < n; ++c) {
        certain[c] = Exchange<kFused>(w[c], a[c], factor, row[c]);
    }
}

// s * y + x. The proof: h = fl(s y), l = s y - h exact; two-sum x + h = s1 + e exactly;
// c = fl(e + l), off from e + l by at most 2^-53 |c|; two-sum s1 + c = r + err. The exact value
// v = s y + x = r + err + (e + l - c), |v - (r + err)| <= E1 = 2^-53 |c|.
// The extended arithmetic: P = s y (1 + d1), D = (P + x)(1 + d2), |di| <= 2^-64, so
// |D - v| <= 2^-64 |P + x| + |P - s y| <= 2^-64 |v| + 2^-64 (1 + 2^-64) |s y|, with
// |v| <= |r| (1 + 2^-53) + E1 and |s y| <= |h| (1 + 2^-53). Together |D - (r + err)| <=
// 2^-53 (1 + 2^-63) |c| + 2^-64 (1 + 2^-52) (|r| + |h|), and B = 2^-52 |c| + 2^-63 (|r| + |h|)
// is twice each term, its slack (at least 2^-963 from the |h| term) covering its own roundings.
// Where it is certain, r is also fma(s, y, x), the one rounding of v: |v - r| <= |err| + E1 and
// E1 <= B, so v lies within the half gap g of r, where r is its one nearest double. Where the
// product is a zero, fma(s, y, x) is x plus that exact signed zero, as h + x is. So a caller with
// the instruction may take the fused result, which waits on x for one operation, not the chain of
// sums.
template <bool kFused = kFusedByDefault>
inline bool ProductSum(double s, double y, double x, double& result) {
    const double h = s * y;
    const double l = ProductError<kFused>(s, y, h);
    const Sum first = TwoSum(x, h);
    const double c = first.error + l;
    const Sum total = TwoSum(first.sum, c);
    const double bound =
        0x1p-52 * std::fabs(c) + 0x1p-63 * std::fabs(total.sum) + 0x1p-63 * std::fabs(h);
    const bool inRange = (std::fabs(s) <= kHigh) & (std::fabs(y) <= kHigh) &
                         (std::fabs(x) <= kHigh) & Within(std::fabs(h));
    const bool zero = (s == 0) | (y == 0);
    result = Select(zero, h + x, total.sum); // a zero product: an exact signed zero added
    return zero | (inRange & Certain(total.sum, total.error, bound));
}

} // namespace stored_elements
} // namespace leontief
