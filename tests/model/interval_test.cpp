#include "interval.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

// Built with -frounding-math: the references are the processor's own directed modes.

namespace leontief {
namespace {

enum class Operation { kSum, kProduct, kQuotient };

double InMode(int mode, Operation op, double a, double b) {
    const int saved = std::fegetround();
    std::fesetround(mode);
    // Volatile both ways: the compiler may otherwise move the operation past the mode's change.
    volatile double x = a, y = b;
    volatile double r = op == Operation::kSum ? x + y : op == Operation::kProduct ? x * y : x / y;
    std::fesetround(saved);
    return r;
}

double Ours(bool up, Operation op, double a, double b) {
    switch (op) {
    case Operation::kSum:
        return up ? SumUp(a, b) : SumDown(a, b);
    case Operation::kProduct:
        return up ? ProductUp(a, b) : ProductDown(a, b);
    default:
        return up ? QuotientUp(a, b) : QuotientDown(a, b);
    }
}

// As bounds: a zero's sign is no matter.
bool Same(double x, double y) {
    return (std::isnan(x) && std::isnan(y)) || x == y;
}

bool InExactRange(double x) {
    return x == 0 || (std::fabs(x) >= 0x1p-450 && std::fabs(x) <= 0x1p450);
}

// A double of any sign, binade and significand, the two ends of the range included.
double AnyDouble(std::mt19937_64& random, int lowestExponent, int highestExponent) {
    std::uniform_int_distribution<int> exponent(lowestExponent, highestExponent);
    std::uniform_int_distribution<std::uint64_t> significand(0, (std::uint64_t{1} << 53) - 1);
    const double x = std::ldexp(static_cast<double>(significand(random)), exponent(random) - 52);
    return random() & 1 ? -x : x;
}

// Pairs of the kinds where directed rounding goes wrong: cancellation, exact results, ties,
// near overflow and underflow, zeros and infinities, and plain random ones.
std::vector<std::pair<double, double>> HardPairs() {
    std::mt19937_64 random(20261225);
    std::vector<std::pair<double, double>> pairs = {
        {1, 0x1p-60},   {1, -0x1p-60},      {0.5, 0.5},           {1, 3},
        {-1, 3},        {0.1, 0.2},         {0.2, -0.2},          {0, -0.0},
        {1e308, 1e308}, {-1e308, -1e308},   {1e-308, 1e-10},      {0x1p-1074, 0.5},
        {INFINITY, 1},  {-INFINITY, 2},     {INFINITY, INFINITY}, {NAN, 1},
        {3, 0},         {0x1p450, 0x1p450}, {0x1p-451, 3},        {1 + 0x1p-52, 1 - 0x1p-53},
    };
    for (int i = 0; i < 200000; ++i) {
        const double a = AnyDouble(random, -60, 60);
        switch (i % 5) {
        case 0:
            pairs.emplace_back(a, AnyDouble(random, -60, 60));
            break;
        case 1: // nearly cancelling
            pairs.emplace_back(a, -a * (1 + std::ldexp(AnyDouble(random, 0, 0), -40)));
            break;
        case 2: // small integers: exact sums, products and many exact quotients
            pairs.emplace_back(std::floor(a * 0x1p-50), std::floor(AnyDouble(random, 0, 8)));
            break;
        case 3: // anywhere in the range
            pairs.emplace_back(AnyDouble(random, -1074, 1023), AnyDouble(random, -1074, 1023));
            break;
        default: // around the edges of the exact range
            pairs.emplace_back(AnyDouble(random, 440, 460), AnyDouble(random, -460, -440));
            break;
        }
    }
    return pairs;
}

TEST(DirectedRounding, AnswersAsTheProcessorsDirectedModes) {
    if (std::fesetround(FE_UPWARD) != 0 || std::fegetround() != FE_UPWARD) {
        GTEST_SKIP() << "no directed rounding here to compare with";
    }
    std::fesetround(FE_TONEAREST);
    for (const auto& [a, b] : HardPairs()) {
        for (const Operation op : {Operation::kSum, Operation::kProduct, Operation::kQuotient}) {
            for (const bool up : {true, false}) {
                const double reference = InMode(up ? FE_UPWARD : FE_DOWNWARD, op, a, b);
                const double ours = Ours(up, op, a, b);
                const bool exactRange =
                    op == Operation::kSum ||
                    (InExactRange(a) && InExactRange(b) &&
                     (op != Operation::kQuotient || InExactRange(InMode(FE_TONEAREST, op, a, b))));
                if (Same(ours, reference)) {
                    continue;
                }
                // Beyond the exact range one step wider is allowed, never narrower.
                const bool oneStepWider =
                    ours == std::nextafter(reference, up ? INFINITY : -INFINITY);
                ASSERT_TRUE(!exactRange && oneStepWider)
                    << std::hexfloat << "op " << static_cast<int>(op) << (up ? " up " : " down ")
                    << a << ", " << b << ": " << ours << " against " << reference;
            }
        }
    }
}

// Interval arithmetic as the textbook writes it, in the upward mode: each bound the extreme of
// the four products or quotients of the operands' bounds, a lower one as -RU(-x).
Interval InUpwardMode(Operation op, const Interval& x, const Interval& y) {
    auto at = [op, &x, &y](int i, bool negated) {
        const double a = i < 2 ? x.low : x.high, b = i % 2 == 0 ? y.low : y.high;
        return InMode(FE_UPWARD, op, negated ? -a : a, b);
    };
    double low = -at(0, true), high = at(0, false);
    for (int i = 1; i < 4; ++i) {
        low = std::fmin(low, -at(i, true));
        high = std::fmax(high, at(i, false));
    }
    return {low, high};
}

// Bounds of every sign, touching 0, or one point.
Interval AnyInterval(std::mt19937_64& random, bool holdsZero) {
    const double a = AnyDouble(random, -20, 20), b = AnyDouble(random, -20, 20);
    Interval x{std::fmin(a, b), std::fmax(a, b)};
    switch (random() % 6) {
    case 0:
        x = {x.low, x.low};
        break;
    case 1:
        x = {std::fabs(x.low), std::fabs(x.low) + std::fabs(x.high)};
        break;
    case 2:
        x = {-std::fabs(x.low) - std::fabs(x.high), -std::fabs(x.low)};
        break;
    case 3:
        x = random() & 1 ? Interval{0, std::fabs(x.high)} : Interval{-std::fabs(x.high), 0};
        break;
    default:
        break;
    }
    if (!holdsZero && x.low <= 0 && x.high >= 0) {
        return x.high > 0 ? Interval{x.high, x.high * 2}
                          : Interval{x.low * 2, x.low == 0 ? -1 : x.low};
    }
    return x;
}

TEST(Intervals, AsTheTextbookInTheUpwardMode) {
    if (std::fesetround(FE_UPWARD) != 0 || std::fegetround() != FE_UPWARD) {
        GTEST_SKIP() << "no directed rounding here to compare with";
    }
    std::fesetround(FE_TONEAREST);
    std::mt19937_64 random(5);
    for (int i = 0; i < 100000; ++i) {
        const Interval x = AnyInterval(random, true), y = AnyInterval(random, true);
        const Interval divisor = AnyInterval(random, false);
        const struct {
            const char* name;
            Interval ours, reference;
        } results[] = {
            {"product", Multiply(x, y), InUpwardMode(Operation::kProduct, x, y)},
            {"quotient", Divide(x, divisor), InUpwardMode(Operation::kQuotient, x, divisor)},
            {"difference",
             Subtract(x, y),
             {InMode(FE_DOWNWARD, Operation::kSum, x.low, -y.high),
              InMode(FE_UPWARD, Operation::kSum, x.high, -y.low)}},
        };
        for (const auto& r : results) {
            ASSERT_TRUE(Same(r.ours.low, r.reference.low) && Same(r.ours.high, r.reference.high))
                << r.name << std::hexfloat << " of [" << x.low << ", " << x.high << "] and ["
                << y.low << ", " << y.high << "] / [" << divisor.low << ", " << divisor.high
                << "]: [" << r.ours.low << ", " << r.ours.high << "] against [" << r.reference.low
                << ", " << r.reference.high << "]";
        }
    }
}

} // namespace
} // namespace leontief
