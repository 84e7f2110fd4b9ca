// Extended values in test messages as their ten bytes: sign and exponent, then significand.
#pragma once

#include <cstdio>
#include <ostream>

#include "extended_bits.h"

namespace leontief {

inline void PrintTo(const ExtendedBits& bits, std::ostream* out) {
    char text[32];
    std::snprintf(text, sizeof text, "{%04x %016llx}", bits.signAndExponent,
                  static_cast<unsigned long long>(bits.significand));
    *out << text;
}

} // namespace leontief
