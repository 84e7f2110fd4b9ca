// The ten bytes of a value in the x87 extended format, as the unit stores it: the sign and the
// 15-bit biased exponent in one field, the 64-bit significand with its integer bit written out.
//   1.0   -> {0x3FFF, 0x8000000000000000}
//   -2.0  -> {0xC000, 0x8000000000000000}
//   2^-16445, the smallest subnormal -> {0x0000, 0x0000000000000001}
#pragma once

#include <cstdint>

namespace leontief {

struct ExtendedBits {
    std::uint16_t signAndExponent = 0;
    std::uint64_t significand = 0;

    friend bool operator==(const ExtendedBits& a, const ExtendedBits& b) {
        return a.signAndExponent == b.signAndExponent && a.significand == b.significand;
    }
    friend bool operator!=(const ExtendedBits& a, const ExtendedBits& b) { return !(a == b); }
};

namespace extended_format {
constexpr int kBias = 16383;
constexpr int kInfiniteField = 0x7FFF;
constexpr std::uint16_t kSign = 0x8000;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
} // namespace extended_format

} // namespace leontief
