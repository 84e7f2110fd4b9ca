// The doubles that the number-text benchmarks write, the same in every program that uses them:
//   kWritten     what the calculation writes of a large table: full costs between 10^-4 and 2,
//                gross outputs between 10^2 and 10^5, every bit of the significand in use
//   kAnyExponent random finite doubles of every sign and exponent
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace number_text_values {

enum Kind { kWritten, kAnyExponent };

inline std::vector<double> Values(Kind kind) {
    constexpr int kCount = 4096;
    std::mt19937_64 random(27);
    std::uniform_real_distribution<double> decades(-4, std::log10(2.0)), outputs(2, 5);
    std::vector<double> values;
    while (values.size() < kCount) {
        double value;
        if (kind == kWritten) {
            value = std::pow(10.0, values.size() % 5 == 0 ? outputs(random) : decades(random));
        } else {
            const std::uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
        }
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    return values;
}

} // namespace number_text_values
