// The software extended arithmetic against known answers on every processor, and on x86 against
// the x87 unit itself, operation by operation over the hard cases: zeros of both signs, the
// ends of the normal and subnormal ranges of both formats, exact halfway cases at the 64th and
// at the 53rd bit, results that overflow or underflow only once rounded, cancellation, quotients
// of equal and adjacent values, infinities and NaNs.
#include "soft_extended.h"
#include "wide_integer.h"

#include "bits_printing.h"

#if defined(__x86_64__) || defined(__i386__)
#include "extended_precision.h"
#include "x87_extended.h"
#endif

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace leontief {
namespace {

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kOnes = ~std::uint64_t{0};

ExtendedBits B(std::uint16_t signAndExponent, std::uint64_t significand) {
    return ExtendedBits{signAndExponent, significand};
}

std::uint64_t DoubleBits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

SoftExtended S(ExtendedBits bits) {
    return SoftExtended::FromBits(bits);
}

struct KnownAnswer {
    const char* name;
    SoftExtended got;
    ExtendedBits expected;
};

TEST(SoftExtended, KnownAnswers) {
    const SoftExtended one = 1.0, three = 3.0;
    const KnownAnswer answers[] = {
        {"1/3 rounds up", one / three, B(0x3FFD, 0xAAAAAAAAAAAAAAAB)},
        {"0.1 widens exactly", 0.1, B(0x3FFB, 0xCCCCCCCCCCCCD000)},
        {"1 + 2^-64, a tie, stays 1 (even)", one + S(B(0x3FBF, kTop)), B(0x3FFF, kTop)},
        {"1 + 3 x 2^-65 rounds up", one + S(B(0x3FBF, 0xC000000000000000)), B(0x3FFF, kTop | 1)},
        {"all ones + half a unit carries", S(B(0x3FFF, kOnes)) + S(B(0x3FBF, kTop)),
         B(0x4000, kTop)},
        {"x - x is +0", three - three, B(0x0000, 0)},
        {"-0 + -0 is -0", -SoftExtended() + -SoftExtended(), B(0x8000, 0)},
        {"largest x 2 overflows", S(B(0x7FFE, kOnes)) * 2.0, B(0x7FFF, kTop)},
        {"largest + half a unit overflows", S(B(0x7FFE, kOnes)) + S(B(0x7FBE, kTop)),
         B(0x7FFF, kTop)},
        {"smallest normal / 2 is subnormal", S(B(0x0001, kTop)) / 2.0, B(0x0000, kTop >> 1)},
        {"smallest subnormal / 2 ties to 0", S(B(0x0000, 1)) / 2.0, B(0x0000, 0)},
        {"3 x smallest subnormal / 2 ties to 2", S(B(0x0000, 3)) / 2.0, B(0x0000, 2)},
        {"largest subnormal + smallest is normal", S(B(0x0000, kOnes >> 1)) + S(B(0x0000, 1)),
         B(0x0001, kTop)},
        {"0 / 0 is the indefinite", SoftExtended() / SoftExtended(), B(0xFFFF, 0xC000000000000000)},
        {"1 / -0 is -infinity", one / -SoftExtended(), B(0xFFFF, kTop)},
        {"a double subnormal widens to a normal", std::numeric_limits<double>::denorm_min(),
         B(0x3BCD, kTop)},
    };
    for (const KnownAnswer& a : answers) {
        EXPECT_EQ(a.got.Bits(), a.expected) << a.name;
    }
}

TEST(SoftExtended, StoresAsADoubleRoundedOnce) {
    struct Case {
        const char* name;
        ExtendedBits value;
        double expected;
    };
    const double max = std::numeric_limits<double>::max();
    const Case cases[] = {
        {"1 + 2^-53, a tie, goes to even", B(0x3FFF, kTop | (1u << 10)), 1.0},
        {"1 + 3 x 2^-53, a tie, goes to even", B(0x3FFF, kTop | (3u << 10)), 1.0 + 0x1p-51},
        {"1 + 2^-53 + 2^-63 rounds up", B(0x3FFF, kTop | (1u << 10) | 1), 1.0 + 0x1p-52},
        {"the largest double + half its unit overflows", B(0x43FE, kOnes << 10), HUGE_VAL},
        {"just below that stays the largest", B(0x43FE, (kOnes << 10) - 1), max},
        {"half the smallest subnormal ties to 0", B(0x3BCC, kTop), 0.0},
        {"just above it rounds up", B(0x3BCC, kTop | 1), 0x1p-1074},
        {"a tiny extended is 0", B(0x0001, kTop), 0.0},
        {"the largest extended is infinity", B(0xFFFE, kOnes), -HUGE_VAL},
        {"a subnormal double's tie goes to even", B(0x3BCD, 0xC000000000000000), 0x1p-1073},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DoubleBits(static_cast<double>(S(c.value))), DoubleBits(c.expected)) << c.name;
    }
}

// The portable 128-bit routes, and the division by a reciprocal, give what the compiler's own
// integers give.
TEST(WideInteger, PortableRoutesAgree) {
    std::mt19937_64 random(20261225);
    std::vector<std::uint64_t> values = {0,    1,        2,     0xFFFFFFFF, 0x100000000,
                                         kTop, kTop | 1, kOnes, kOnes - 1,  0x8000000100000000};
    for (int k = 0; k < 2000; ++k) {
        values.push_back(random() >> (random() % 64));
    }
    for (std::size_t k = 0; k + 1 < values.size(); ++k) {
        const std::uint64_t a = values[k], b = values[k + 1];
        const Wide portable = MultiplyWidePortable(a, b), native = MultiplyWide(a, b);
        EXPECT_EQ(portable.high, native.high) << a << " x " << b;
        EXPECT_EQ(portable.low, native.low) << a << " x " << b;

        const std::uint64_t divisor = b | kTop;
        const Wide dividend{a % divisor, values[(k * 7) % values.size()]};
        std::uint64_t portableRest = 0, nativeRest = 0;
        EXPECT_EQ(DivideWidePortable(dividend, divisor, portableRest),
                  DivideWide(dividend, divisor, nativeRest))
            << dividend.high << ":" << dividend.low << " / " << divisor;
        EXPECT_EQ(portableRest, nativeRest);
        std::uint64_t inverseRest = 0;
        EXPECT_EQ(DivideWideByInverse(dividend, divisor, InverseOf(divisor), inverseRest),
                  DivideWide(dividend, divisor, nativeRest))
            << dividend.high << ":" << dividend.low << " / " << divisor;
        EXPECT_EQ(inverseRest, nativeRest);
    }
}

#if defined(__x86_64__) || defined(__i386__)

// The hard cases, and a few of their neighbours one unit away on either side.
std::vector<ExtendedBits> HardValues() {
    const std::vector<ExtendedBits> base = {
        B(0x0000, 0),                     // +0
        B(0x3FFF, kTop),                  // 1
        B(0x3FFF, kTop | 1),              // 1 + one unit
        B(0x3FFE, kOnes),                 // 1 - half a unit
        B(0x4000, 0xC000000000000000),    // 3
        B(0x3FFF, kTop | (1u << 10)),     // 1 + 2^-53, the double's halfway point
        B(0x3FFF, kTop | (1u << 10) | 1), // just above it
        B(0x3FFF, kTop | (3u << 10)),     // a halfway point with an odd double below
        B(0x3FBF, kTop),                  // 2^-64, half a unit of 1
        B(0x3FBF, 0xC000000000000000),    // 3 x 2^-65
        B(0x3FFF, kOnes),                 // all significand bits set
        B(0x3FFF, 0xAAAAAAAAAAAAAAAB),    // 4/3
        B(0x7FFE, kOnes),                 // the largest extended value
        B(0x7FBE, kTop),                  // half its unit
        B(0x7FFD, kTop),                  // half the largest binade
        B(0x0001, kTop),                  // the smallest normal
        B(0x0001, kTop | 1),              //
        B(0x0000, kOnes >> 1),            // the largest subnormal
        B(0x0000, 1),                     // the smallest subnormal
        B(0x0000, 3),                     //
        B(0x3FFE, kTop),                  // 1/2
        B(0x1FFF, kTop),                  // 2^-8192: squares underflow
        B(0x5FFF, kTop),                  // 2^8192: squares overflow
        B(0x43FE, 0xFFFFFFFFFFFFF800),    // the largest double
        B(0x43FE, kOnes << 10),           // the largest double + half its unit
        B(0x3C01, kTop),                  // the smallest normal double, 2^-1022
        B(0x3C00, 0xFFFFFFFFFFFFE000),    // the largest subnormal double
        B(0x3BCD, kTop),                  // the smallest subnormal double, 2^-1074
        B(0x3BCC, kTop),                  // half of it
        B(0x3BCC, 0xC000000000000000),    // three quarters of it
        B(0x7FFF, kTop),                  // infinity
        B(0x7FFF, 0xC000000000000001),    // a quiet NaN
        B(0x7FFF, 0x8000000000000005),    // a signalling NaN
        B(0xFFFF, 0xC000000000000000),    // the indefinite
    };
    std::vector<ExtendedBits> values;
    for (const ExtendedBits& v : base) {
        for (const unsigned sign : {0u, 0x8000u}) {
            ExtendedBits signed_ = v;
            signed_.signAndExponent = static_cast<std::uint16_t>(v.signAndExponent ^ sign);
            values.push_back(signed_);
            const bool finite = (v.signAndExponent & 0x7FFF) != 0x7FFF;
            const bool normal = (v.significand & kTop) != 0 || (v.signAndExponent & 0x7FFF) == 0;
            if (finite && normal && v.significand != 0 && v.significand != kOnes &&
                (v.significand & (kOnes >> 1)) != 0) {
                ExtendedBits up = signed_, down = signed_;
                ++up.significand;
                --down.significand;
                for (const ExtendedBits& neighbour : {up, down}) {
                    // Only the unit's own encodings: the integer bit set exactly when normal.
                    const bool subnormal = (neighbour.signAndExponent & 0x7FFF) == 0;
                    if (((neighbour.significand & kTop) == 0) == subnormal) {
                        values.push_back(neighbour);
                    }
                }
            }
        }
    }
    return values;
}

// The ten bytes of an x87 value; the padding beyond them is not part of it.
std::string Describe(ExtendedBits a, const char* operation, ExtendedBits b) {
    std::ostringstream out;
    PrintTo(a, &out);
    out << " " << operation << " ";
    PrintTo(b, &out);
    return out.str();
}

TEST(SoftExtended, SameBitsAsTheX87UnitOverTheHardCases) {
    const ExtendedPrecisionScope extended;
    const std::vector<ExtendedBits> values = HardValues();
    int compared = 0;
    for (const ExtendedBits& a : values) {
        const SoftExtended sa = S(a);
        const X87Extended xa = X87Extended::FromBits(a);
        EXPECT_EQ(DoubleBits(static_cast<double>(sa)), DoubleBits(static_cast<double>(xa)))
            << Describe(a, "to double", a);
        for (const ExtendedBits& b : values) {
            const SoftExtended sb = S(b);
            const X87Extended xb = X87Extended::FromBits(b);
            EXPECT_EQ((sa + sb).Bits(), (xa + xb).Bits()) << Describe(a, "+", b);
            EXPECT_EQ((sa - sb).Bits(), (xa - xb).Bits()) << Describe(a, "-", b);
            EXPECT_EQ((sa * sb).Bits(), (xa * xb).Bits()) << Describe(a, "*", b);
            EXPECT_EQ((sa / sb).Bits(), (xa / xb).Bits()) << Describe(a, "/", b);
            EXPECT_EQ(sa == sb, xa == xb) << Describe(a, "==", b);
            EXPECT_EQ(sa < sb, xa < xb) << Describe(a, "<", b);
            EXPECT_EQ(sa <= sb, xa <= xb) << Describe(a, "<=", b);
            ++compared;
        }
    }
    EXPECT_GT(compared, 1000);
}

// Encodings the unit never makes but may be handed in ten bytes: it refuses them as operands
// (the indefinite) and finds them unordered in comparisons, as the software does.
TEST(SoftExtended, SameAnswersAsTheX87UnitForMalformedEncodings) {
    const ExtendedPrecisionScope extended;
    const std::vector<ExtendedBits> malformed = {
        B(0x7FFF, 0),                  // pseudo-infinity
        B(0xFFFF, 0),                  //
        B(0x7FFF, 0x4000000000000000), // pseudo-NaN
        B(0x7FFF, 1),                  //
        B(0x3FFF, 0x4000000000000000), // unnormals: 1/2 and -2^-64 as they would read
        B(0xBFFF, 1),                  //
        B(0x0001, 0),                  // an unnormal zero
    };
    std::vector<ExtendedBits> others = HardValues();
    others.insert(others.end(), malformed.begin(), malformed.end());
    for (const ExtendedBits& a : malformed) {
        const SoftExtended sa = S(a);
        const X87Extended xa = X87Extended::FromBits(a);
        EXPECT_EQ(DoubleBits(static_cast<double>(sa)), DoubleBits(static_cast<double>(xa)))
            << Describe(a, "to double", a);
        for (const ExtendedBits& b : others) {
            const SoftExtended sb = S(b);
            const X87Extended xb = X87Extended::FromBits(b);
            for (const auto& [x, y, sx, sy] :
                 {std::tuple(xa, xb, sa, sb), std::tuple(xb, xa, sb, sa)}) {
                const std::string pair = Describe(sx.Bits(), "and", sy.Bits());
                EXPECT_EQ((sx + sy).Bits(), (x + y).Bits()) << pair;
                EXPECT_EQ((sx * sy).Bits(), (x * y).Bits()) << pair;
                EXPECT_EQ((sx / sy).Bits(), (x / y).Bits()) << pair;
                EXPECT_EQ(sx == sy, x == y) << pair;
                EXPECT_EQ(sx != sy, x != y) << pair;
                EXPECT_EQ(sx < sy, x < y) << pair;
                EXPECT_EQ(sx <= sy, x <= y) << pair;
            }
        }
    }
}

// Every double widens to the same bits, and the widened value stores back to itself.
TEST(SoftExtended, SameBitsAsTheX87UnitForDoubles) {
    const ExtendedPrecisionScope extended;
    std::vector<double> doubles = {0.0,
                                   -0.0,
                                   1.0,
                                   0.1,
                                   std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::min(),
                                   std::numeric_limits<double>::denorm_min(),
                                   0x0.fffffffffffffp-1022,
                                   HUGE_VAL,
                                   -HUGE_VAL,
                                   std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::signaling_NaN()};
    std::mt19937_64 random(7);
    for (int k = 0; k < 5000; ++k) {
        const std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        doubles.push_back(d);
    }
    for (const double d : doubles) {
        const SoftExtended s = d;
        const X87Extended x = d;
        EXPECT_EQ(s.Bits(), x.Bits()) << DoubleBits(d);
        // The compiler drops a widening followed by a narrowing as a whole, so a signalling
        // NaN would come back from it unquieted: it is left out of the round trip.
        const bool signalling = d != d && (DoubleBits(d) & (std::uint64_t{1} << 51)) == 0;
        if (!signalling) {
            EXPECT_EQ(DoubleBits(static_cast<double>(s)), DoubleBits(static_cast<double>(x)))
                << DoubleBits(d);
        }
    }
}

#endif

} // namespace
} // namespace leontief
