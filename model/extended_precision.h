// Holds the x87 unit at 64-bit significand precision, rounding to nearest, for one scope.
//
// Linux starts processes that way, but other runtimes and libraries (some graphics drivers on
// Windows among them) lower the precision control to 53 or 24 bits, and every long double
// operation of the calculation relies on the full 64 bits.
#pragma once

#if !defined(__x86_64__) && !defined(__i386__)
#error "The x87 control word exists on x86 and x86-64 only"
#endif

namespace leontief {

inline unsigned short X87ControlWord() {
    unsigned short word;
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
    return word;
}

inline void SetX87ControlWord(unsigned short word) {
    __asm__ __volatile__("fldcw %0" : : "m"(word));
}

class ExtendedPrecisionScope {
public:
    ExtendedPrecisionScope() {
        saved_ = X87ControlWord();
        const unsigned short wanted =
            static_cast<unsigned short>((saved_ & ~kRoundingAndPrecision) | kExtendedToNearest);
        if (wanted != saved_) {
            SetX87ControlWord(wanted);
        }
    }
    ~ExtendedPrecisionScope() {
        if (X87ControlWord() != saved_) {
            SetX87ControlWord(saved_);
        }
    }
    ExtendedPrecisionScope(const ExtendedPrecisionScope&) = delete;
    ExtendedPrecisionScope& operator=(const ExtendedPrecisionScope&) = delete;

private:
    // Bits 8-9 precision control (11 = 64 bits), bits 10-11 rounding control (00 = nearest).
    static constexpr unsigned kRoundingAndPrecision = 0x0F00u;
    static constexpr unsigned kExtendedToNearest = 0x0300u;

    unsigned short saved_;
};

} // namespace leontief
