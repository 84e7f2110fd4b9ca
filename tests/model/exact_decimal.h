// An exact reading of decimal numbers into the x87 extended format, for checking text to real
// by a route of its own: the decimal number N x 10^p is formed with big integers and rounded
// once to the nearest extended value (64-bit significand, ties to even; subnormal below
// 2^-16382, zero below half of 2^-16445). No floating-point arithmetic and no C library
// conversion is involved, so a misreading shared with strtold cannot hide.
//
// Plain C++ with no test framework, so that other checks (a fuzz target, say) can use it too.
// The result is the value's ten bytes, so that no long double of any width is needed to hold it.
//   ExactNearestExtended("1", -1)   -> {0x3FFB, 0xCCCCCCCCCCCCCCCD}, 0.1 to 64 bits
//   ExactNearestExtended("25", 3)   -> {0x400D, 0xC350000000000000}, 25000
//   ExactNearestExtended("1", 5000) -> {0x7FFF, 0x8000000000000000}, +infinity (beyond the range)
#pragma once

#include <string_view>

#include "extended_bits.h"

namespace exact {

// digits: one or more decimal digits (leading zeros allowed), read as a whole number N.
// Returns the extended value nearest to N x 10^p: zero for N = 0, infinity when the rounded
// value is beyond the largest extended value.
leontief::ExtendedBits ExactNearestExtended(std::string_view digits, int p);

} // namespace exact
