// The software extended arithmetic against the x87 unit. Input: two operands of ten bytes each
// (significand, then sign and exponent, as the unit stores them), made the unit's own encoding;
// missing bytes are zeros.
//
// Each of the four operations, the comparisons and the store of each result as a double must
// give the unit's bits exactly, infinities and NaNs included.
//
// Bytes 20 to 51, where given, are four doubles w, a, b, p (else the operands and their sum and
// difference as doubles): the calculation's elements in hardware doubles (stored_elements.h)
// must, wherever they are certain, give the double the unit stores for x / p, w - a * b / p and
// a * b + w.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "../tests/model/extended_operands.h"
#include "fuzz_support.h"
#include "soft_extended.h"
#include "stored_elements.h"
#include "x87_extended.h"

namespace {

using leontief::ExtendedBits;
using leontief::SoftExtended;
using leontief::X87Extended;

ExtendedBits Operand(const std::uint8_t* data, std::size_t size, std::size_t at) {
    std::uint8_t bytes[10] = {};
    if (at < size) {
        std::memcpy(bytes, data + at, size - at < 10 ? size - at : 10);
    }
    ExtendedBits bits;
    std::memcpy(&bits.significand, bytes, 8);
    std::memcpy(&bits.signAndExponent, bytes + 8, 2);
    return operands::Canonical(bits);
}

std::uint64_t DoubleBits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double DoubleAt(const std::uint8_t* data, std::size_t size, std::size_t at, double otherwise) {
    if (size < at + 8) {
        return otherwise;
    }
    double value;
    std::memcpy(&value, data + at, sizeof value);
    return value;
}

// Where the fast path is certain, the unit's stored double, bit for bit.
void CheckElements(double w, double a, double b, double p) {
    namespace fast = leontief::stored_elements;
    if (!std::isfinite(w) || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(p) ||
        p == 0) {
        return; // the calculation's elements are of finite doubles and a pivot not zero
    }
    const fast::Pivot pivot(p);
    double stored;
    double fromFactor;
    const bool factorCertain =
        fast::Quotient(fast::RowFactor<>(a, pivot), a, pivot, fromFactor); // the pivot column's
    FUZZ_CHECK(factorCertain == fast::Quotient(a, pivot, stored));
    if (factorCertain) {
        FUZZ_CHECK(DoubleBits(fromFactor) == DoubleBits(stored));
    }
    if (fast::Quotient(a, pivot, stored)) {
        FUZZ_CHECK(DoubleBits(stored) == DoubleBits(static_cast<double>(X87Extended(a) / p)));
    }
    if (fast::Exchange(w, a, b, pivot, stored)) {
        FUZZ_CHECK(DoubleBits(stored) ==
                   DoubleBits(static_cast<double>(X87Extended(w) - X87Extended(a) * b / p)));
    }
    if (fast::ProductSum(a, b, w, stored)) {
        FUZZ_CHECK(DoubleBits(stored) == DoubleBits(static_cast<double>(X87Extended(a) * b + w)));
        FUZZ_CHECK(DoubleBits(stored) == DoubleBits(std::fma(a, b, w))); // X = S * Y's route
    }
}

bool Same(SoftExtended soft, X87Extended x87) {
    return soft.Bits() == x87.Bits() &&
           DoubleBits(static_cast<double>(soft)) == DoubleBits(static_cast<double>(x87));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const leontief::ExtendedPrecisionScope extended;
    const ExtendedBits a = Operand(data, size, 0), b = Operand(data, size, 10);
    const SoftExtended sa = SoftExtended::FromBits(a), sb = SoftExtended::FromBits(b);
    const X87Extended xa = X87Extended::FromBits(a), xb = X87Extended::FromBits(b);

    FUZZ_CHECK(Same(sa + sb, xa + xb));
    FUZZ_CHECK(Same(sa - sb, xa - xb));
    FUZZ_CHECK(Same(sa * sb, xa * xb));
    FUZZ_CHECK(Same(sa / sb, xa / xb));
    FUZZ_CHECK(Same(sa, xa));
    FUZZ_CHECK((sa == sb) == (xa == xb));
    FUZZ_CHECK((sa < sb) == (xa < xb));
    FUZZ_CHECK((sa <= sb) == (xa <= xb));
    // A double of the input widens alike.
    double d;
    std::memcpy(&d, &a.significand, sizeof d);
    if (d == d || (a.significand & (std::uint64_t{1} << 51)) != 0) {
        FUZZ_CHECK(SoftExtended(d).Bits() == X87Extended(d).Bits());
    }
    CheckElements(DoubleAt(data, size, 20, static_cast<double>(xa)),
                  DoubleAt(data, size, 28, static_cast<double>(xb)),
                  DoubleAt(data, size, 36, static_cast<double>(xa + xb)),
                  DoubleAt(data, size, 44, static_cast<double>(xa - xb)));
    return 0;
}
