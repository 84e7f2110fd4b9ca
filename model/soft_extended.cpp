#include "soft_extended.h"

namespace leontief {

namespace {

using extended_format::kBias;
using extended_format::kInfiniteField;
using extended_format::kIntegerBit;
using extended_format::kQuietBit;
using extended_format::kSign;

constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
constexpr std::uint64_t kIndefiniteSignificand = kIntegerBit | kQuietBit;
constexpr int kLowestField = 1; // of a normal number

// (s.high, s.low) shifted right by `shift`, everything shifted out kept as the lowest bit.
Wide ShiftRightSticky(Wide s, int shift) {
    if (shift <= 0) {
        return s;
    }
    if (shift >= 128) {
        return Wide{0, (s.high | s.low) != 0 ? 1u : 0u};
    }
    if (shift >= 64) {
        const int below = shift - 64;
        const bool rest = s.low != 0 || (below > 0 && (s.high << (64 - below)) != 0);
        return Wide{0, (s.high >> below) | (rest ? 1u : 0u)};
    }
    const bool rest = (s.low << (64 - shift)) != 0;
    return Wide{s.high >> shift, (s.high << (64 - shift)) | (s.low >> shift) | (rest ? 1u : 0u)};
}

bool RoundsUp(Wide s) {
    return s.low > kHalf || (s.low == kHalf && (s.high & 1) != 0);
}

} // namespace

Wide SoftExtended::AlignFar(std::uint64_t significand, int shift) {
    return ShiftRightSticky(Wide{significand, 0}, shift);
}

SoftExtended SoftExtended::FromInteger(std::uint64_t value) {
    if (value == 0) {
        return SoftExtended();
    }
    const int zeros = LeadingZeros(value);
    return Pack(false, kBias + 63 - zeros, value << zeros);
}

SoftExtended SoftExtended::RoundBeyondNormal(bool negative, int field, Wide s) {
    if (field >= kInfiniteField) {
        return Pack(negative, kInfiniteField, kIntegerBit);
    }
    // Gradual underflow: the significand moved right until its unit is that of the smallest
    // subnormal, then rounded once; a carry into the top bit makes it the smallest normal.
    s = ShiftRightSticky(s, kLowestField - field);
    if (RoundsUp(s)) {
        ++s.high;
    }
    return Pack(negative, (s.high & kIntegerBit) != 0 ? kLowestField : 0, s.high);
}

SoftExtended SoftExtended::FromDoubleSpecial(std::uint64_t bits) {
    const bool negative = (bits >> 63) != 0;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if ((bits & (std::uint64_t{0x7FF} << 52)) != 0) {
        // Infinity, or a NaN: the unit loads a signalling one as quiet.
        return Pack(negative, kInfiniteField,
                    kIntegerBit | (fraction << 11) | (fraction != 0 ? kQuietBit : 0));
    }
    if (fraction == 0) {
        return Pack(negative, 0, 0);
    }
    // A subnormal double is a normal extended value: fraction x 2^-1074.
    const int zeros = LeadingZeros(fraction);
    return Pack(negative, kBias + 63 - zeros - 1074, fraction << zeros);
}

double SoftExtended::ToDoubleSpecial() const {
    const std::uint64_t sign = SignBit() ? std::uint64_t{1} << 63 : 0;
    std::uint64_t bits = sign;
    Unpacked u{};
    if (Field() != 0 && (bits_.significand & kIntegerBit) == 0) {
        // An unnormal, a pseudo-infinity or a pseudo-NaN: the unit refuses it as an invalid
        // operand.
        bits = (std::uint64_t{0xFFF} << 52) | (std::uint64_t{1} << 51);
    } else if (Field() == kInfiniteField) {
        // Infinity stays infinity; a NaN keeps the top of its significand and becomes quiet.
        const std::uint64_t fraction = (bits_.significand & ~kIntegerBit) >> 11;
        bits |= (std::uint64_t{0x7FF} << 52) | (IsNaN() ? fraction | (std::uint64_t{1} << 51) : 0);
    } else if (Unpack(u)) {
        if (u.exponent > 1023) {
            bits |= std::uint64_t{0x7FF} << 52;
        } else {
            // Below 2^-1022 the double's unit is 2^-1074: more bits drop; a carry out of the
            // kept ones lands in the exponent field, as the encoding intends.
            const int dropped = 11 + (u.exponent < -1022 ? -1022 - u.exponent : 0);
            Wide s = ShiftRightSticky(Wide{u.significand, 0}, dropped);
            if (RoundsUp(s)) {
                ++s.high;
            }
            const std::uint64_t field =
                u.exponent < -1022 ? 0 : static_cast<std::uint64_t>(u.exponent + 1022);
            bits |= (field << 52) + s.high;
        }
    }
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool SoftExtended::Unpack(Unpacked& out) const {
    if (bits_.significand == 0) {
        return false;
    }
    if (Field() != 0) {
        out = UnpackNormal();
        return true;
    }
    // A subnormal (or the unit's pseudo-subnormal, integer bit set) has the exponent of the
    // smallest normal.
    const int zeros = LeadingZeros(bits_.significand);
    out = Unpacked{kLowestField - kBias - zeros, bits_.significand << zeros};
    return true;
}

namespace {

enum class Kind { kZero, kFinite, kInfinite, kNaN, kInvalid };

Kind KindOf(const ExtendedBits& bits) {
    const int field = bits.signAndExponent & 0x7FFF;
    const bool integerBit = (bits.significand & kIntegerBit) != 0;
    if (field == kInfiniteField) {
        if (!integerBit) {
            return Kind::kInvalid; // pseudo-infinity or pseudo-NaN
        }
        return (bits.significand << 1) == 0 ? Kind::kInfinite : Kind::kNaN;
    }
    if (field != 0 && !integerBit) {
        return Kind::kInvalid; // unnormal
    }
    return bits.significand == 0 ? Kind::kZero : Kind::kFinite;
}

// The unit's answer when an operand is a NaN: the NaN made quiet; of two, a quiet one before a
// signalling one, else the larger significand.
ExtendedBits PropagatedNaN(ExtendedBits a, ExtendedBits b, Kind aKind, Kind bKind) {
    ExtendedBits chosen = a;
    if (aKind == Kind::kNaN && bKind == Kind::kNaN) {
        const bool aQuiet = (a.significand & kQuietBit) != 0;
        const bool bQuiet = (b.significand & kQuietBit) != 0;
        if (aQuiet != bQuiet) {
            chosen = aQuiet ? a : b;
        } else if (b.significand > a.significand) {
            chosen = b;
        } else if (b.significand == a.significand) {
            // Equal significands: the positive one.
            chosen = (a.signAndExponent & kSign) == 0 ? a : b;
        }
    } else if (bKind == Kind::kNaN) {
        chosen = b;
    }
    chosen.significand |= kQuietBit;
    return chosen;
}

// The unit's answer when an operand is not a number: for a malformed encoding the indefinite, for
// a NaN the NaN propagated. False when both operands are numbers.
bool NotANumberAnswer(ExtendedBits a, ExtendedBits b, Kind aKind, Kind bKind,
                      ExtendedBits& answer) {
    if (aKind == Kind::kInvalid || bKind == Kind::kInvalid) {
        answer = ExtendedBits{static_cast<std::uint16_t>(kSign | kInfiniteField),
                              kIndefiniteSignificand};
        return true;
    }
    if (aKind == Kind::kNaN || bKind == Kind::kNaN) {
        answer = PropagatedNaN(a, b, aKind, bKind);
        return true;
    }
    return false;
}

// Whether the unit finds two operands unordered: a NaN or a malformed encoding among them.
bool Unordered(ExtendedBits a, ExtendedBits b) {
    const Kind aKind = KindOf(a), bKind = KindOf(b);
    return aKind == Kind::kNaN || aKind == Kind::kInvalid || bKind == Kind::kNaN ||
           bKind == Kind::kInvalid;
}

} // namespace

SoftExtended SoftExtended::AddSpecial(SoftExtended a, SoftExtended b, bool subtract) {
    const Kind aKind = KindOf(a.bits_), bKind = KindOf(b.bits_);
    ExtendedBits answer;
    if (NotANumberAnswer(a.bits_, b.bits_, aKind, bKind, answer)) {
        return SoftExtended(answer);
    }
    if (subtract) {
        b = -b;
    }
    if (aKind == Kind::kInfinite || bKind == Kind::kInfinite) {
        if (aKind == bKind && a.SignBit() != b.SignBit()) {
            return Pack(true, kInfiniteField, kIndefiniteSignificand);
        }
        return aKind == Kind::kInfinite ? a : b;
    }
    if (aKind == Kind::kZero && bKind == Kind::kZero) {
        return Pack(a.SignBit() && b.SignBit(), 0, 0);
    }
    if (aKind == Kind::kZero) {
        return b;
    }
    if (bKind == Kind::kZero) {
        return a;
    }
    Unpacked ua{}, ub{};
    a.Unpack(ua);
    b.Unpack(ub);
    return AddMagnitudes(a.SignBit(), ua, b.SignBit(), ub);
}

SoftExtended SoftExtended::MultiplySpecial(SoftExtended a, SoftExtended b) {
    const Kind aKind = KindOf(a.bits_), bKind = KindOf(b.bits_);
    const bool negative = a.SignBit() != b.SignBit();
    ExtendedBits answer;
    if (NotANumberAnswer(a.bits_, b.bits_, aKind, bKind, answer)) {
        return SoftExtended(answer);
    }
    if (aKind == Kind::kInfinite || bKind == Kind::kInfinite) {
        if (aKind == Kind::kZero || bKind == Kind::kZero) {
            return Pack(true, kInfiniteField, kIndefiniteSignificand);
        }
        return Pack(negative, kInfiniteField, kIntegerBit);
    }
    if (aKind == Kind::kZero || bKind == Kind::kZero) {
        return Pack(negative, 0, 0);
    }
    Unpacked ua{}, ub{};
    a.Unpack(ua);
    b.Unpack(ub);
    return Multiply(negative, ua, ub);
}

SoftExtended SoftExtended::DivideSpecial(SoftExtended a, SoftExtended b) {
    const Kind aKind = KindOf(a.bits_), bKind = KindOf(b.bits_);
    const bool negative = a.SignBit() != b.SignBit();
    ExtendedBits answer;
    if (NotANumberAnswer(a.bits_, b.bits_, aKind, bKind, answer)) {
        return SoftExtended(answer);
    }
    if (aKind == bKind && (aKind == Kind::kInfinite || aKind == Kind::kZero)) {
        return Pack(true, kInfiniteField, kIndefiniteSignificand);
    }
    if (aKind == Kind::kInfinite || bKind == Kind::kZero) {
        return Pack(negative, kInfiniteField, kIntegerBit);
    }
    if (aKind == Kind::kZero || bKind == Kind::kInfinite) {
        return Pack(negative, 0, 0);
    }
    Unpacked ua{}, ub{};
    a.Unpack(ua);
    b.Unpack(ub);
    return Divide(negative, ua, ub, nullptr);
}

bool SoftExtended::EqualSpecial(SoftExtended a, SoftExtended b) {
    if (Unordered(a.bits_, b.bits_)) {
        return false;
    }
    if (a.bits_.significand == 0 && b.bits_.significand == 0) {
        return true; // +0 and -0
    }
    return a.bits_ == b.bits_;
}

bool operator<(SoftExtended a, SoftExtended b) {
    if (Unordered(a.bits_, b.bits_) || a == b) {
        return false;
    }

    if (a.SignBit() != b.SignBit()) {
        return a.SignBit();
    }
    // Same sign: the encodings order the magnitudes, subnormals included.
    const bool smallerMagnitude =
        a.Field() != b.Field() ? a.Field() < b.Field() : a.bits_.significand < b.bits_.significand;
    return a.SignBit() ? !smallerMagnitude : smallerMagnitude;
}

} // namespace leontief
