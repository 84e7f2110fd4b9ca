// What the fuzz targets share: property checks that stop the run, and the floating-point state
// that a conversion or calculation must leave as it found it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <xmmintrin.h>

#include "extended.h"
#include "extended_precision.h"

// A broken property is a crash for libFuzzer, which then keeps the input that broke it.
#define FUZZ_FAIL(property)                                                                        \
    do {                                                                                           \
        std::fprintf(stderr, "%s:%d: property violated: %s\n", __FILE__, __LINE__, property);      \
        std::abort();                                                                              \
    } while (false)

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            FUZZ_FAIL(#condition);                                                                 \
        }                                                                                          \
    } while (false)

namespace fuzz {

using leontief::SetX87ControlWord;
using leontief::X87ControlWord;

// The model's extended value as the x87 unit's long double, for the references' own arithmetic:
// the same ten bytes, whichever arithmetic the model was built with.
inline long double AsLongDouble(leontief::Extended value) {
    const leontief::ExtendedBits bits = value.Bits();
    long double x = 0;
    std::memcpy(&x, &bits.significand, sizeof bits.significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &bits.signAndExponent,
                sizeof bits.signAndExponent);
    return x;
}

// The control bits of both units; the SSE status flags (bits 0-5) are sticky and may change.
struct FloatingPointControls {
    unsigned short x87 = X87ControlWord();
    unsigned sse = _mm_getcsr() & ~0x3Fu;
    bool operator==(const FloatingPointControls& other) const {
        return x87 == other.x87 && sse == other.sse;
    }
};

// Lowers the x87 precision control to 53 or 24 bits for one scope, as some runtimes and drivers
// do behind a program's back; the model must give the same results all the same.
class LoweredPrecision {
public:
    // bits: 64 leaves the precision alone.
    explicit LoweredPrecision(int bits) : saved_(X87ControlWord()) {
        const unsigned short field = bits == 24 ? 0x0000 : bits == 53 ? 0x0200 : 0x0300;
        SetX87ControlWord(static_cast<unsigned short>((saved_ & ~0x0300) | field));
        lowered_ = X87ControlWord();
    }
    ~LoweredPrecision() { SetX87ControlWord(saved_); }
    LoweredPrecision(const LoweredPrecision&) = delete;
    LoweredPrecision& operator=(const LoweredPrecision&) = delete;

    // The model may change the control word inside a call but must restore it.
    bool Intact() const { return X87ControlWord() == lowered_; }

private:
    unsigned short saved_;
    unsigned short lowered_;
};

} // namespace fuzz
