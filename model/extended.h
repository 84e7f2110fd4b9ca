// The one arithmetic type of the calculation, the balance and the number texts: the x87
// extended format (64-bit significand, to nearest with ties to even, the extended exponent range),
// with each stored value rounded once more to a double by static_cast<double>.
//
// Where the compiler's long double is the x87 format (GCC or Clang on x86 and x86-64, MinGW-w64)
// Extended is the unit itself, X87Extended, and ExtendedArithmeticScope holds the unit at full
// precision for the calculation. Everywhere else, and wherever LEONTIEF_SOFT_EXTENDED is defined,
// it is the same arithmetic in software, SoftExtended, which needs no unit state: the scope is
// then empty. Both give the same bits.
//   Extended(1.0) / 3.0            -> {0x3FFD, 0xAAAAAAAAAAAAAAAB} (the quotient, rounded once)
//   static_cast<double>(that)      -> 0.33333333333333331
#pragma once

#include "soft_extended.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__LDBL_MANT_DIG__) &&                    \
    __LDBL_MANT_DIG__ == 64 && !defined(LEONTIEF_SOFT_EXTENDED)
#define LEONTIEF_X87_EXTENDED 1
#include "extended_precision.h"
#include "x87_extended.h"
#endif

namespace leontief {

#if defined(LEONTIEF_X87_EXTENDED)
using Extended = X87Extended;
using ExtendedArithmeticScope = ExtendedPrecisionScope;
#else
using Extended = SoftExtended;
class ExtendedArithmeticScope {
public:
    ExtendedArithmeticScope() {} // NOLINT: a user-provided constructor, so no unused warning
    ExtendedArithmeticScope(const ExtendedArithmeticScope&) = delete;
    ExtendedArithmeticScope& operator=(const ExtendedArithmeticScope&) = delete;
};
#endif

// The larger of two values; a NaN loses to the other operand.
inline Extended Max(Extended a, Extended b) {
    return a.IsNaN() || b > a ? b : a;
}

} // namespace leontief
