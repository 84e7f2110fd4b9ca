// The extended value nearest to a decimal number of any length, ties to even, with subnormals
// and the end of the range exactly: the number is formed with big integers and rounded once.
// The number texts use it beyond their exact fast path.
//   NearestExtended("1", -1, false, v)      -> true, v = 0.1 rounded to 64 bits {0x3FFB,
//   0xCCCCCCCCCCCCCCCD} NearestExtended("1", -4951, false, v)   -> true, v = 3 x 2^-16445, a
//   subnormal NearestExtended("12", 4932, false, v)   -> false: beyond the largest extended value
#pragma once

#include <string_view>

#include "extended_bits.h"

namespace leontief {

// digits: decimal digits, leading and trailing zeros allowed; the number is digits x 10^p.
// Returns false when its nearest value is beyond the extended range; a number below half the
// smallest subnormal gives a zero of its sign.
bool NearestExtended(std::string_view digits, long long p, bool negative, ExtendedBits& value);

} // namespace leontief
