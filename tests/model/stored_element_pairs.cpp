// The hardware-double elements of the exchange steps (stored_elements.h) against the x87 unit
// (on x86 the unit itself, elsewhere the software arithmetic that gives its bits): wherever the
// fast path is certain, its double must be the unit's stored double, bit for bit.
// Each set of operands below is run for each of the three elements (x / p, w - a * b / p,
// s * y + x); w - a * b / p also by the row functions (wide_rows.h), which must answer as the
// element does. The boundary sets keep only operands whose true result lies at a rounding
// boundary: the unit's 64-bit result within four units of a 53-bit midpoint, or exactly on one
// (the second rounding decides), or the exact quotient within 1/64 of a unit of a 64-bit
// midpoint (the first rounding decides; found with the unit's long double, so on x86 only); the
// last set holds exact and near cancellations, subnormal, tiny and overflowing results and zero
// operands.
//
//   stored_element_pairs [candidates per set, default 1000000] [seed, default 1]
// prints per set and element the cases compared, the share that fell back to the exact route
// and the differences; exits with 1 on any difference, when a boundary set came out empty, or
// when the fast path fell back on most random cases.
#include "stored_elements.h"
#include "wide_rows.h"

#if (defined(__x86_64__) || defined(__i386__)) && __LDBL_MANT_DIG__ == 64
#define UNIT_IS_THE_X87 1
#include "extended_precision.h"
#include "x87_extended.h"
#else
#include "extended.h"
#endif

#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

#if defined(UNIT_IS_THE_X87)
using Unit = leontief::X87Extended;
using UnitScope = leontief::ExtendedPrecisionScope;
#else
using Unit = leontief::SoftExtended;
using UnitScope = leontief::ExtendedArithmeticScope;
#endif
namespace fast = leontief::stored_elements;

std::uint64_t DoubleBits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double FromBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

enum Element { kQuotient, kExchange, kProductSum };
const char* const kElementNames[] = {"x / p", "w - a * b / p", "s * y + x"};

// For x / p: x = a. For s * y + x: s = a, y = b, x = w.
struct Operands {
    double w, a, b, p;
};

// The unit's 64-bit result of an element, before the store.
Unit UnitResult(Element element, const Operands& o) {
    switch (element) {
    case kQuotient:
        return Unit(o.a) / o.p;
    case kExchange:
        return Unit(o.w) - (Unit(o.a) * o.b) / o.p;
    default:
        return Unit(o.a) * o.b + o.w;
    }
}

bool Fast(Element element, const Operands& o, double& stored) {
    switch (element) {
    case kQuotient:
        return fast::Quotient(o.a, fast::Pivot(o.p), stored);
    case kExchange:
        return fast::Exchange(o.w, o.a, o.b, fast::Pivot(o.p), stored);
    default:
        return fast::ProductSum(o.a, o.b, o.w, stored);
    }
}

// A double of the calculation's kind: coefficients and results of a few digits; or long runs of
// equal bits in the significand, where carries and ties live; or anything finite.
double Value(std::mt19937_64& random) {
    const std::uint64_t choice = random();
    const std::uint64_t sign = (choice >> 8) % 2 ? std::uint64_t{1} << 63 : 0;
    switch (choice % 8) {
    case 0: {
        const double value = FromBits(random());
        return std::isfinite(value) ? value : 1.5;
    }
    case 1:
    case 2: {
        const std::uint64_t fraction = (choice >> 3) % 2
                                           ? (std::uint64_t{1} << 52) - 1 - (random() % 4)
                                           : std::uint64_t{1} << (random() % 52);
        return FromBits(sign | ((1003 + random() % 40) << 52) | fraction);
    }
    default: {
        const double digits = static_cast<double>(random() % 100000) / 10000.0;
        return std::ldexp(sign ? -digits : digits, static_cast<int>(random() % 30) - 15);
    }
    }
}

Operands Random(std::mt19937_64& random) {
    return Operands{Value(random), Value(random), Value(random), Value(random)};
}

// Exact and near cancellations, results in or near the subnormal range, results that overflow
// when stored, zero operands and signs of zero.
Operands Special(std::mt19937_64& random) {
    Operands o = Random(random);
    switch (random() % 5) {
    case 0:
        o.w = o.a * o.b / o.p; // the quotient itself, or its neighbour
        if (random() % 2) {
            o.w = std::nextafter(o.w, random() % 2 ? INFINITY : -INFINITY);
        }
        break;
    case 1:
        o.a = std::ldexp(o.a, -1000 - static_cast<int>(random() % 80));
        o.w = std::ldexp(o.w, -1000 - static_cast<int>(random() % 80));
        break;
    case 2:
        o.a = std::ldexp(std::fabs(o.a) + 1, 980 + static_cast<int>(random() % 44));
        o.b = std::fabs(o.b) + 1;
        o.p = std::fabs(o.p) + 0.5;
        o.w = random() % 2 ? DBL_MAX : DBL_MAX / 2;
        break;
    case 3:
        o.a = random() % 2 ? 0.0 : -0.0;
        o.w = random() % 2 ? 0.0 : -0.0;
        break;
    default:
        o.w = random() % 2 ? 0.0 : -0.0;
        o.a = std::ldexp(1.0, static_cast<int>(random() % 100) - 50);
        o.b = o.p;
        break;
    }
    return o;
}

enum class Keep { kAll, kNearMidpoint, kOnMidpoint, kNearSixtyFourBitMidpoint };

#if defined(UNIT_IS_THE_X87)
constexpr bool kUnitsLongDouble = true;
#else
constexpr bool kUnitsLongDouble = false;
#endif

struct Set {
    const char* name;
    Keep keep;
    Operands (*draw)(std::mt19937_64&);
};

const Set kSets[] = {
    {"random", Keep::kAll, Random},
    {"within 4 units of a 53-bit midpoint", Keep::kNearMidpoint, Random},
    {"on a 53-bit midpoint", Keep::kOnMidpoint, Random},
    {"within 1/64 unit of a 64-bit midpoint", Keep::kNearSixtyFourBitMidpoint, Random},
    {"cancelling, subnormal, overflowing, zero", Keep::kAll, Special},
};

// The quotient's exact value relative to the unit's 64-bit one, in 64-bit units (below one half
// in magnitude), from its exact remainder: q has 64 bits and p 53, so x - q p is exact in the
// fused operation and one more rounding of the remainder's quotient is far below a unit.
#if defined(UNIT_IS_THE_X87)
long double QuotientOffset(const Operands& o) {
    const long double q = static_cast<long double>(o.a) / o.p;
    const long double remainder = std::fmal(-q, o.p, o.a);
    int exponent;
    std::frexp(q, &exponent);
    return std::ldexp(remainder / o.p, 64 - exponent);
}
#endif

bool Kept(Keep keep, Element element, const Operands& o) {
    if (keep == Keep::kAll) {
        return true;
    }
    const Unit unit = UnitResult(element, o);
    const double stored = static_cast<double>(unit);
    if (!std::isnormal(stored)) {
        return false;
    }
    const std::uint64_t low = unit.Bits().significand & 0x7FF;
    switch (keep) {
    case Keep::kNearMidpoint:
        return low >= 0x3FC && low <= 0x404;
    case Keep::kOnMidpoint:
        return low == 0x400;
    default:
#if defined(UNIT_IS_THE_X87)
        return element == kQuotient && std::fabs(std::fabs(QuotientOffset(o)) - 0.5L) <= 1.0L / 64;
#else
        return false;
#endif
    }
}

// The row functions over a row of copies of the operands (vector lanes and a scalar remainder),
// the one built as the model is, the two-lane one where built and the AVX2 + FMA one where the
// processor has it: each element
// must answer as the element function did, whether certain and, if so, the bits.
bool RowsAnswerAsTheElement(const Operands& o, bool certain, double stored) {
    constexpr int kCopies = 7;
    double w[kCopies], a[kCopies], row[kCopies];
    bool rowCertain[kCopies];
    for (int c = 0; c < kCopies; ++c) {
        w[c] = o.w;
        a[c] = o.a;
    }
    const fast::Pivot pivot(o.p);
    auto same = [&] {
        for (int c = 0; c < kCopies; ++c) {
            if (rowCertain[c] != certain || (certain && DoubleBits(row[c]) != DoubleBits(stored))) {
                return false;
            }
        }
        return true;
    };
    fast::ExchangeRow(kCopies, w, a, o.b, pivot, row, rowCertain);
    bool agree = same();
#if defined(LEONTIEF_PAIRED_ROW)
    fast::PairedExchangeRow(kCopies, w, a, o.b, pivot, row, rowCertain);
    agree = agree && same();
#endif
    if (fast::HasWideRow()) {
        fast::WideExchangeRow(kCopies, w, a, o.b, pivot, row, rowCertain);
        agree = agree && same();
    }
    return agree;
}

// The calculation's other routes to an element: the pivot column's quotient from its row's
// factor must answer as x / p does, and X = S * Y's fused sum must be the double wherever
// s * y + x is certain.
bool OtherRoutesAnswerAsTheElement(Element element, const Operands& o, bool certain,
                                   double stored) {
    if (element == kQuotient) {
        const fast::Pivot pivot(o.p);
        double fromFactor;
        const bool factorCertain =
            fast::Quotient(fast::RowFactor<>(o.a, pivot), o.a, pivot, fromFactor);
        return factorCertain == certain &&
               (!certain || DoubleBits(fromFactor) == DoubleBits(stored));
    }
#if defined(__FMA__) || defined(FP_FAST_FMA)
    // Only where the processor fuses: the calculation takes the fused sum in those builds alone,
    // and a library's fma in software need not be one rounding (MinGW's is not).
    if (element == kProductSum) {
        return !certain || DoubleBits(std::fma(o.a, o.b, o.w)) == DoubleBits(stored);
    }
#endif
    return true;
}

struct Tally {
    std::uint64_t cases = 0;
    std::uint64_t fallbacks = 0;
    std::uint64_t differences = 0;
};

Tally Compare(const Set& set, Element element, std::uint64_t candidates, std::uint64_t seed) {
    // Each set and element draws its own operands.
    const auto setIndex = static_cast<std::uint64_t>(&set - kSets);
    std::mt19937_64 random((seed * 8 + setIndex) * 4 + static_cast<std::uint64_t>(element));
    Tally tally;
    for (std::uint64_t k = 0; k < candidates; ++k) {
        const Operands o = set.draw(random);
        if (o.p == 0 || !Kept(set.keep, element, o)) {
            continue; // a zero pivot never reaches the elements
        }
        ++tally.cases;
        double stored;
        const bool certain = Fast(element, o, stored);
        if (element == kExchange && !RowsAnswerAsTheElement(o, certain, stored) &&
            ++tally.differences <= 5) {
            std::printf("the rows differ from the element with w %a a %a b %a p %a\n", o.w, o.a,
                        o.b, o.p);
        }
        if (!OtherRoutesAnswerAsTheElement(element, o, certain, stored) &&
            ++tally.differences <= 5) {
            std::printf("another route differs from %s with w %a a %a b %a p %a\n",
                        kElementNames[element], o.w, o.a, o.b, o.p);
        }
        if (!certain) {
            ++tally.fallbacks;
            continue;
        }
        const double unit = static_cast<double>(UnitResult(element, o));
        if (DoubleBits(stored) != DoubleBits(unit) && ++tally.differences <= 5) {
            std::printf("differs: %s with w %a a %a b %a p %a: fast %a, x87 %a\n",
                        kElementNames[element], o.w, o.a, o.b, o.p, stored, unit);
        }
    }
    return tally;
}

} // namespace

int main(int argc, char** argv) {
    const std::uint64_t candidates = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
#if defined(NEEDS_FMA)
    if (!__builtin_cpu_supports("fma")) {
        std::printf("this processor has no FMA: skipped\n");
        return 77;
    }
#endif
    const UnitScope extended;
    bool failed = false;
    for (const Set& set : kSets) {
        for (const Element element : {kQuotient, kExchange, kProductSum}) {
            if (set.keep == Keep::kNearSixtyFourBitMidpoint &&
                (element != kQuotient || !kUnitsLongDouble)) {
                continue;
            }
            const Tally tally = Compare(set, element, candidates, seed);
            std::printf("%s, %s: %" PRIu64 " cases, %.2f %% fell back, %" PRIu64 " differences\n",
                        set.name, kElementNames[element], tally.cases,
                        tally.cases ? 100.0 * static_cast<double>(tally.fallbacks) /
                                          static_cast<double>(tally.cases)
                                    : 0.0,
                        tally.differences);
            failed =
                failed || tally.differences != 0 || tally.cases == 0 ||
                (set.draw == Random && set.keep == Keep::kAll && tally.fallbacks * 2 > tally.cases);
        }
    }
    return failed ? 1 : 0;
}
