// A finite double's magnitude as a whole number times a power of two, exactly:
//   |value| = significand * 2^power, the significand below 2^53
//   1.0 -> {2^52, -52}; the smallest subnormal -> {1, -1074}
#pragma once

#include <cstdint>
#include <cstring>

namespace leontief {

struct DoubleParts {
    std::uint64_t significand;
    int power;
};

inline DoubleParts PartsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) {
        return {fraction, -1074};
    }
    return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

} // namespace leontief
