// Operands for comparing the software extended arithmetic with the x87 unit: the unit's own
// encodings only (the integer bit set exactly when the exponent is not zero), drawn so that the
// hard cases come up often, rounding ties, carries, cancellation, both ends of the range.
#pragma once

#include <cstdint>
#include <random>

#include "extended_bits.h"

namespace operands {

// The encoding the unit would give: a set integer bit where the exponent is zero is cleared
// (pseudo-subnormal), a clear one where it is not is set (unnormal).
inline leontief::ExtendedBits Canonical(leontief::ExtendedBits bits) {
    constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
    const bool subnormal = (bits.signAndExponent & 0x7FFF) == 0;
    bits.significand = subnormal ? bits.significand & ~kTop : bits.significand | kTop;
    return bits;
}

// A significand with long runs of equal bits, where halfway cases and carries live, or random.
inline std::uint64_t Significand(std::mt19937_64& random) {
    const std::uint64_t bits = random();
    switch (bits % 4) {
    case 0:
        return ~std::uint64_t{0} << (random() % 64);
    case 1:
        return (std::uint64_t{1} << 63) | (std::uint64_t{1} << (random() % 64)) | (random() % 4);
    case 2:
        return ~(std::uint64_t{1} << (random() % 64)) ^ (random() % 2048);
    default:
        return random();
    }
}

// The first operand anywhere in the range (near its ends one time in four); the second near
// the first in exponent, or anywhere, or a special value.
inline leontief::ExtendedBits First(std::mt19937_64& random) {
    const std::uint64_t choice = random();
    int field;
    switch (choice % 8) {
    case 0:
        field = static_cast<int>(random() % 80); // subnormals and the smallest normals
        break;
    case 1:
        field = 0x7FFE - static_cast<int>(random() % 80); // the largest
        break;
    case 2:
        field = 0x3FFF - 1100 + static_cast<int>(random() % 2200); // where doubles are
        break;
    default:
        field = static_cast<int>(random() % 0x7FFF);
    }
    const auto sign = static_cast<std::uint16_t>((choice >> 8) & 0x8000);
    return Canonical(
        leontief::ExtendedBits{static_cast<std::uint16_t>(sign | field), Significand(random)});
}

inline leontief::ExtendedBits Second(std::mt19937_64& random, leontief::ExtendedBits first) {
    const std::uint64_t choice = random();
    const auto sign = static_cast<std::uint16_t>((choice >> 8) & 0x8000);
    int field = first.signAndExponent & 0x7FFF;
    switch (choice % 8) {
    case 0:
        return Canonical(leontief::ExtendedBits{
            static_cast<std::uint16_t>(sign | (choice >> 20) % 4 * 0x7FFF / 3), 0}); // 0, 2^k, inf
    case 1:
    case 2:
    case 3:
        field += static_cast<int>(random() % 140) - 70;
        break;
    case 4:
        field = 0x3FFF + static_cast<int>(random() % 130) - 65; // quotients and products of ~1
        break;
    default:
        field = static_cast<int>(random() % 0x7FFF);
    }
    field = field < 0 ? 0 : field > 0x7FFE ? 0x7FFE : field;
    std::uint64_t significand = Significand(random);
    if (choice % 16 == 3) {
        significand = first.significand + random() % 5 - 2; // equal or adjacent
    }
    return Canonical(leontief::ExtendedBits{static_cast<std::uint16_t>(sign | field), significand});
}

} // namespace operands
