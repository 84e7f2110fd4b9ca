// A sum of products of doubles, held exactly, for checking a solution against its equations
// without the check's own rounding: every product of two finite doubles is an integer times a
// power of two within 2^-2148 .. 2^2048, so a fixed-point accumulator of that span adds them with
// no loss, in any order.
//   ExactSum s; s.Add(1e16, 1); s.Add(-1e16, 1); s.Add(1, 1e-300);   -> exactly 1e-300
#pragma once

#include <cstddef>
#include <cstdint>

namespace leontief {

// A non-negative number as a double's significand and a power of two: significand * 2^exponent,
// the significand an integer in [2^52, 2^53), or both 0 for zero. Its range is beyond a double's.
struct Magnitude {
    double significand = 0;
    int exponent = 0;
};

bool operator<(const Magnitude& a, const Magnitude& b);

// |value| as a Magnitude, exactly; value finite.
Magnitude MagnitudeOf(double value);

// a / b rounded to a double (infinity when beyond the doubles, 0 when below them); b nonzero.
// Within 1.5 units in the last place of the exact quotient.
double Quotient(const Magnitude& a, const Magnitude& b);

// The quick route to ExactSum's answer for a sum of doubles, in hardware doubles: true, and
// |terms[0] + ... + terms[count - 1]| rounded to nearest in rounded, where that rounding is
// certain; false where it is not (exact_sum.cpp says when), and then only ExactSum will do. The
// terms are changed, their exact sum not. Each term finite and at most kLargestQuickTerm in
// magnitude, count at most kMostQuickTerms.
inline constexpr double kLargestQuickTerm = 0x1p900;
inline constexpr std::size_t kMostQuickTerms = 1024;
bool RoundedSumQuickly(double* terms, std::size_t count, Magnitude& rounded);

class ExactSum {
public:
    // Adds factor * multiplier, both finite.
    void Add(double factor, double multiplier);
    // |the sum|, rounded to nearest.
    Magnitude Absolute() const;
    void Clear();

private:
    // The lowest bit is 2^-kLowestPower; 67 words hold the largest product (below 2^2048) times
    // far more terms than any sum here has.
    static constexpr int kLowestPower = 2148;
    static constexpr int kWords = 67;
    struct Words {
        std::uint64_t word[kWords] = {};
        int top = -1;        // the highest word written, -1 when all are 0
        int bottom = kWords; // the lowest, kWords when all are 0
        // The three words of a product's bits from word at up, and the carry beyond them.
        void Add(std::uint64_t low, std::uint64_t middle, std::uint64_t high, int at);
    };
    Words positive_, negative_;
};

} // namespace leontief
