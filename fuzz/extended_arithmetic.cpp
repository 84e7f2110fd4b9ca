// The software extended arithmetic against the x87 unit. Input: two operands of ten bytes each
// (significand, then sign and exponent, as the unit stores them), made the unit's own encoding;
// missing bytes are zeros.
//
// Each of the four operations, the comparisons and the store of each result as a double must
// give the unit's bits exactly, infinities and NaNs included.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "../tests/model/extended_operands.h"
#include "fuzz_support.h"
#include "soft_extended.h"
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
    return 0;
}
