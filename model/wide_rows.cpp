#include "wide_rows.h"

#include <cstring>

#if defined(LEONTIEF_PAIRED_ROW) && defined(__wasm_simd128__)
#include <wasm_simd128.h>
#elif defined(LEONTIEF_PAIRED_ROW)
#include <emmintrin.h>
#endif

namespace leontief {
namespace stored_elements {

#if defined(LEONTIEF_PAIRED_ROW)

namespace {

// Two lanes of doubles and of their 64-bit masks (all ones where a comparison holds).
typedef double Doubles __attribute__((vector_size(16)));
typedef long long Masks __attribute__((vector_size(16)));

Doubles Load(const double* from) {
    Doubles v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

Doubles Splat(double value) {
    return Doubles{value, value};
}

Masks MaskSplat(std::uint64_t bits) {
    const auto value = static_cast<long long>(bits);
    return Masks{value, value};
}

Doubles AsDoubles(Masks m) {
    return reinterpret_cast<Doubles>(m);
}

Masks AsMasks(Doubles v) {
    return reinterpret_cast<Masks>(v);
}

Doubles Abs(Doubles v) {
    return AsDoubles(AsMasks(v) & MaskSplat(~(std::uint64_t{1} << 63)));
}

Masks Less(Doubles a, Doubles b) {
    return reinterpret_cast<Masks>(a < b);
}

Masks LessOrEqual(Doubles a, Doubles b) {
    return reinterpret_cast<Masks>(a <= b);
}

Masks Equal(Doubles a, Doubles b) {
    return reinterpret_cast<Masks>(a == b);
}

// The larger of each pair of lanes (where they are equal or one is a NaN, either one): a single
// instruction.
Doubles Max(Doubles a, Doubles b) {
#if defined(__wasm_simd128__)
    return reinterpret_cast<Doubles>(
        wasm_f64x2_pmax(reinterpret_cast<v128_t>(a), reinterpret_cast<v128_t>(b)));
#else
    return reinterpret_cast<Doubles>(
        _mm_max_pd(reinterpret_cast<__m128d>(a), reinterpret_cast<__m128d>(b)));
#endif
}

// Two flags from a pair of masks. In WebAssembly the lanes' sign bits, stored as the bytes of two
// bools (little-endian: the first lane in the first byte), take the fewest instructions; on
// x86-64 two stores of a byte are quicker.
void StoreFlags(bool* to, Masks m) {
#if defined(__wasm_simd128__)
    const unsigned lanes = wasm_i64x2_bitmask(reinterpret_cast<v128_t>(m));
    const auto bytes = static_cast<std::uint16_t>((lanes & 1) | (lanes & 2) << 7);
    std::memcpy(to, &bytes, sizeof bytes);
#else
    to[0] = m[0] != 0;
    to[1] = m[1] != 0;
#endif
}

// a where m, else b.
Doubles Select(Masks m, Doubles a, Doubles b) {
    return AsDoubles((m & AsMasks(a)) | (~m & AsMasks(b)));
}

// Exchange<false> of stored_elements.h lane by lane, operation for operation, for a row whose
// factor is usable, in range and not zero: the row's conditions are then true and its zero test
// is of a alone. One step differs and gives the same value: a is split for the product's error
// by clearing the low 26 bits of its significand, two operations instead of Veltkamp's four. The
// error l = a high - q is a double, so any split whose steps are all exact gives the same l.
// They are. In units of ulp(a) ulp(high) (at least 2^-106 |q|, so no step underflows): a = A and
// high = H, integers, |A| < 2^53, 2^52 <= |H| < 2^53; high's halves from Veltkamp's split, HU a
// multiple of 2^27 and |HL| <= 2^26; a's halves AU, a multiple of 2^26, and |AL| < 2^26, so
// that |AL| < |A| / 2 where AU is not zero (where it is, every step is trivially exact); q a
// multiple of its unit g = 2^(m - 52) <= 2^53, within g / 2 of A H in [2^m, 2^(m + 1)). Each of
// the four products has at most 53 bits. AU HU - q = A H - q - AU HL - AL H is a multiple of g
// below 2^m + 2^(m - 25) + g / 2 < 2^53 g; adding AU HL gives AU H - q = A H - q - AL H, a
// multiple of min(g, 2^26) below g / 2 + 2^m and below 2^52 + (2^26 - 1)(2^53 - 1) < 2^79;
// adding AL HU gives A H - AL HL - q, a multiple of min(g, 2^26) below 2^52 + 2^52; adding AL HL
// gives A H - q = l.
struct PairedElements {
    Doubles result;
    Masks certain;
};

class PairedRow {
public:
    explicit PairedRow(const RowFactor<false>& f) : high_(Splat(f.high)), low_(Splat(f.low)) {
        // ProductError<false>(a, high, q) splits high the same way for every element.
        const double ch = kSplitter * f.high;
        const double highUpper = ch - (ch - f.high);
        highUpper_ = Splat(highUpper);
        highLower_ = Splat(f.high - highUpper);
    }

    PairedElements Exchange(Doubles w, Doubles a) const {
        const Doubles q = a * high_;
        const Doubles aUpper = AsDoubles(AsMasks(a) & MaskSplat(~((std::uint64_t{1} << 26) - 1)));
        const Doubles aLower = a - aUpper;
        const Doubles l = ((aUpper * highUpper_ - q) + aUpper * highLower_ + aLower * highUpper_) +
                          aLower * highLower_;
        const Doubles t = l + a * low_;
        // TwoSum(w, -q), each sum of -q written as the difference it is.
        const Doubles s = w - q;
        const Doubles sVirtualB = s - w;
        const Doubles sVirtualA = s - sVirtualB;
        const Doubles e = (w - sVirtualA) - (q + sVirtualB);
        const Doubles c = e - t;
        // FastTwoSum(s, c).
        const Doubles r = s + c;
        const Doubles err = c - (r - s);
        const Doubles absR = Abs(r), absQ = Abs(q);
        const Doubles bound = kExchangeResultBound * absR + kExchangeQuotientBound * absQ;
        // The three upper limits as one of the largest (a NaN q fails the lower limit).
        const Masks inRange = LessOrEqual(Max(Max(Abs(a), Abs(w)), absQ), Splat(kHigh)) &
                              LessOrEqual(Splat(kLow), absQ);
        // Certain(r, err, bound), with HalfGap(r).
        const Doubles halfGap = (absR - AsDoubles(AsMasks(absR) - MaskSplat(1))) * 0.5;
        const Masks certain = Less(Abs(err) + bound, halfGap);
        const Masks zero = Equal(a, Splat(0));
        return {Select(zero, s, r), zero | (inRange & certain)};
    }

private:
    static constexpr double kSplitter = 0x1p27 + 1;

    Doubles high_, low_, highUpper_, highLower_;
};

} // namespace

void PairedExchangeRow(int n, const double* w, const double* a, double b, const Pivot& pivot,
                       double* row, bool* certain) {
    const RowFactor<false> factor(b, pivot);
    if (!factor.pivotUsable || !factor.inRange || factor.zero) {
        ExchangeRow<false>(n, w, a, b, pivot, row, certain);
        return;
    }
    const PairedRow paired(factor);
    int c = 0;
    for (; c + 2 <= n; c += 2) {
        const PairedElements two = paired.Exchange(Load(w + c), Load(a + c));
        std::memcpy(row + c, &two.result, sizeof two.result);
        StoreFlags(certain + c, two.certain);
    }
    for (; c < n; ++c) {
        certain[c] = stored_elements::Exchange<false>(w[c], a[c], factor, row[c]);
    }
}

#endif

#if defined(__x86_64__) && defined(__GNUC__) && FLT_EVAL_METHOD == 0

bool HasWideRow() {
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return has;
}

__attribute__((target("avx2,fma"))) void WideExchangeRow(int n, const double* w, const double* a,
                                                         double b, const Pivot& pivot, double* row,
                                                         bool* certain) {
    ExchangeRow<true>(n, w, a, b, pivot, row, certain);
}

#else

bool HasWideRow() {
    return false;
}

void WideExchangeRow(int n, const double* w, const double* a, double b, const Pivot& pivot,
                     double* row, bool* certain) {
    ExchangeRow(n, w, a, b, pivot, row, certain);
}

#endif

void BestExchangeRow(int n, const double* w, const double* a, double b, const Pivot& pivot,
                     double* row, bool* certain) {
    if (HasWideRow()) {
        WideExchangeRow(n, w, a, b, pivot, row, certain);
    } else {
#if defined(LEONTIEF_PAIRED_ROW)
        PairedExchangeRow(n, w, a, b, pivot, row, certain);
#else
        ExchangeRow(n, w, a, b, pivot, row, certain);
#endif
    }
}

} // namespace stored_elements
} // namespace leontief
