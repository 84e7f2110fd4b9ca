#include "number_texts.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "nearest_extended.h"
#include "shown_digits.h"

namespace leontief {

namespace {

constexpr char kBlank = ' ';

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] == kBlank) {
        ++at;
    }
    return at;
}

[[noreturn]] void FailReal(std::string_view text) {
    throw ConversionError("'" + std::string(text) + "' is not a valid floating point value");
}

[[noreturn]] void FailWhole(std::string_view text) {
    throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
}

// Powers of ten up to 10^27 are exact in the extended format (5^27 < 2^64), so N * 10^p and
// N / 10^p below are each one correctly rounded operation.
constexpr int kExactPowerLimit = 27;
constexpr int kFastDigitLimit = 19;

// 10^k = 5^k x 2^k, written straight into the format: no arithmetic needed to build the table.
struct PowersOfTen {
    ExtendedBits bits[kExactPowerLimit + 1];
    constexpr PowersOfTen() : bits() {
        std::uint64_t five = 1;
        for (int k = 0; k <= kExactPowerLimit; ++k, five *= 5) {
            int top = 63;
            while ((five >> top) == 0) {
                --top;
            }
            bits[k].signAndExponent = static_cast<std::uint16_t>(extended_format::kBias + top + k);
            bits[k].significand = five << (63 - top);
        }
    }
};
constexpr PowersOfTen kPowersOfTen;

// The same powers as divisors prepared once, when the program starts: in the software
// arithmetic a quotient by one takes two multiplications by the reciprocal of its significand,
// not a 128-bit division. Either gives the exact quotient and remainder, so the same rounding and
// the same bits. (No number is read before the program's start-up is done.)
const std::vector<Extended::Divisor> kPowerOfTenDivisors = [] {
    std::vector<Extended::Divisor> prepared;
    prepared.reserve(kExactPowerLimit + 1);
    for (const ExtendedBits& bits : kPowersOfTen.bits) {
        prepared.emplace_back(Extended::FromBits(bits));
    }
    return prepared;
}();

// The exponent takes digits only while its value is below this bound.
constexpr int kExponentDigitBound = 500;

// What the syntax of a number text yields: its digits as one whole number, scaled by 10^p.
struct DecimalText {
    bool negative = false;
    std::size_t mantissaBegin = 0;
    std::size_t mantissaEnd = 0;
    std::uint64_t digits = 0;        // all digits read as one number, when they fit
    long long significantDigits = 0; // digits after the leading zeros
    long long p = 0;                 // exponent less the number of digits after the separator
};

// Reads the syntax; false when the text is not a number text.
inline bool ParseDecimalText(std::string_view text, char separator, DecimalText& out) {
    std::size_t at = SkipBlanks(text, 0);
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        out.negative = text[at] == '-';
        ++at;
    }

    out.mantissaBegin = at;
    long long fractionDigits = 0;
    bool inFraction = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (IsDigit(c)) {
            if (out.significantDigits > 0 || c != '0') {
                ++out.significantDigits;
            }
            if (out.significantDigits <= kFastDigitLimit) {
                out.digits = out.digits * 10 + static_cast<unsigned>(c - '0');
            }
            fractionDigits += inFraction ? 1 : 0;
        } else if (c == separator && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
    }
    out.mantissaEnd = at;
    if (out.mantissaEnd == out.mantissaBegin) {
        return false;
    }

    int exponent = 0;
    bool exponentNegative = false;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            exponentNegative = text[at] == '-';
            ++at;
        }
        while (at < text.size() && IsDigit(text[at]) && exponent < kExponentDigitBound) {
            exponent = exponent * 10 + (text[at] - '0');
            ++at;
        }
    }

    at = SkipBlanks(text, at);
    if (at != text.size()) {
        return false;
    }
    out.p = (exponentNegative ? -exponent : exponent) - fractionDigits;
    return true;
}

// Texts beyond the exact fast path: the nearest extended value of the same decimal number.
bool NearestExtended(std::string_view text, const DecimalText& number, Extended& value) {
    std::string digits;
    digits.reserve(number.mantissaEnd - number.mantissaBegin);
    for (std::size_t at = number.mantissaBegin; at < number.mantissaEnd; ++at) {
        if (IsDigit(text[at])) {
            digits += text[at];
        }
    }
    ExtendedBits bits;
    if (!NearestExtended(digits, number.p, number.negative, bits)) {
        return false;
    }
    value = Extended::FromBits(bits);
    return true;
}

// Whether the exact fast path reads the number: zero, or at most 19 significant digits times or
// over a power of ten up to 10^27.
bool WithinFastPath(const DecimalText& number) {
    return number.significantDigits == 0 ||
           (number.significantDigits <= kFastDigitLimit && number.p >= -kExactPowerLimit &&
            number.p <= kExactPowerLimit);
}

// The value of a number within the fast path: each product or quotient one correctly rounded
// operation.
Extended ScaleExactly(const DecimalText& number) {
    if (number.significantDigits == 0) {
        return number.negative ? -Extended() : Extended();
    }
    Extended value = Extended::FromInteger(number.digits);
    if (number.p > 0) {
        value *= Extended::FromBits(kPowersOfTen.bits[number.p]);
    } else if (number.p < 0) {
        value = value / kPowerOfTenDivisors[static_cast<std::size_t>(-number.p)];
    }
    return number.negative ? -value : value;
}

} // namespace

bool TextToDoubleQuickly(std::string_view text, char decimalSeparator, double& stored) noexcept {
    const ExtendedArithmeticScope extended;
    DecimalText number;
    if (!ParseDecimalText(text, decimalSeparator, number) || !WithinFastPath(number)) {
        return false;
    }
    stored = static_cast<double>(ScaleExactly(number));
    return true;
}

Extended TextToReal(std::string_view text, char decimalSeparator) {
    const ExtendedArithmeticScope extended;
    DecimalText number;
    if (!ParseDecimalText(text, decimalSeparator, number)) {
        FailReal(text);
    }
    if (WithinFastPath(number)) {
        return ScaleExactly(number);
    }
    Extended value;
    if (!NearestExtended(text, number, value)) {
        FailReal(text);
    }
    return value;
}

namespace {

// At most "-0.000" and 15 digits, or a sign, 15 digits, a separator and "E-324", in room of this
// size: on the stack for a new string, in its own room for a kept one.
constexpr std::size_t kTextRoom = 32;

// Zero, infinities and NaN; null for the values that have digits to show.
const char* SpecialText(double value) {
    if (value == 0) {
        return "0";
    }
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    return nullptr;
}

// Sixteen characters as two words, so that they are moved and shifted in registers.
struct SixteenCharacters {
    std::uint64_t first;  // characters 0 to 7, the first in the lowest byte
    std::uint64_t second; // characters 8 to 15
};

SixteenCharacters Load(const char* from) {
    SixteenCharacters words;
    std::memcpy(&words.first, from, sizeof words.first);
    std::memcpy(&words.second, from + 8, sizeof words.second);
    return words;
}

void Store(char* at, SixteenCharacters words) {
    std::memcpy(at, &words.first, sizeof words.first);
    std::memcpy(at + 8, &words.second, sizeof words.second);
}

// The characters from `from` on (0 < from < 16), zero bytes after the sixteenth.
SixteenCharacters From(SixteenCharacters words, int from) {
    if (from < 8) {
        const int shift = 8 * from;
        return {words.first >> shift | words.second << (64 - shift), words.second >> shift};
    }
    return {words.second >> (8 * (from - 8)), 0};
}

// The text of value into text (kTextRoom characters of room), its length returned; the digits
// by the route given. The digits are written sixteen at a time and whatever follows the text's
// end is left there: the furthest such write ends at 32 ("-", 14 digits, the separator, 16).
template <void (*kDigitsOf)(double, ShownDigits&)>
std::size_t FormText(double value, char decimalSeparator, char* text) {
    if (const char* special = SpecialText(value)) {
        const std::size_t size = std::strlen(special);
        std::memcpy(text, special, size);
        return size;
    }
    ShownDigits shown;
    kDigitsOf(std::fabs(value), shown);
    const SixteenCharacters digits = Load(shown.digits); // '0' after the m-th
    const int m = shown.count;
    const int e = shown.exponent;

    char* at = text;
    if (value < 0) {
        *at++ = '-';
    }
    if (e >= -3 && e <= kShownDigits) {
        if (e <= 0) {
            Store(at, {detail::kZeroDigits, detail::kZeroDigits});
            at[1] = decimalSeparator;
            Store(at + 2 - e, digits);
            at += 2 - e + m;
        } else if (m <= e) {
            Store(at, digits);
            at += e;
        } else {
            Store(at, digits);
            Store(at + e + 1, From(digits, e));
            at[e] = decimalSeparator;
            at += m + 1;
        }
        return static_cast<std::size_t>(at - text);
    }

    Store(at + 2, From(digits, 1));
    at[0] = shown.digits[0];
    at[1] = decimalSeparator;
    at += m > 1 ? m + 1 : 1;
    *at++ = 'E';
    int exponent = e - 1;
    if (exponent < 0) {
        *at++ = '-';
        exponent = -exponent;
    }
    // At most three digits: the exponents of doubles run from -324 to 308.
    if (exponent >= 100) {
        *at++ = static_cast<char>('0' + exponent / 100);
    }
    if (exponent >= 10) {
        *at++ = static_cast<char>('0' + exponent / 10 % 10);
    }
    *at++ = static_cast<char>('0' + exponent % 10);
    return static_cast<std::size_t>(at - text);
}

// formed's room is taken up to kTextRoom, the text is formed in place, and the rest is cut: no
// copy, and nothing read back from memory just written in pieces of other sizes.
template <void (*kDigitsOf)(double, ShownDigits&)>
void FormTextInto(double value, char decimalSeparator, std::string& formed) {
    formed.resize(kTextRoom);
    formed.resize(FormText<kDigitsOf>(value, decimalSeparator, &formed[0]));
}

} // namespace

std::string RealToText(double value, char decimalSeparator) {
    char text[kTextRoom];
    return std::string(text, FormText<ShownDigitsOf>(value, decimalSeparator, text));
}

void RealToText(double value, char decimalSeparator, std::string& formed) {
    FormTextInto<ShownDigitsOf>(value, decimalSeparator, formed);
}

void RealToTextExactly(double value, char decimalSeparator, std::string& formed) {
    FormTextInto<ShownDigitsExactly>(value, decimalSeparator, formed);
}

namespace {

int HexDigitValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Length of the hexadecimal prefix at `at`, or 0 when there is none.
std::size_t HexPrefixLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return 0;
    }
    const char c = text[at];
    if (c == '$' || c == 'x' || c == 'X') {
        return 1;
    }
    if (c == '0' && at + 1 < text.size() && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        return 2;
    }
    return 0;
}

} // namespace

std::int32_t TextToWholeNumber(std::string_view text) {
    std::size_t at = SkipBlanks(text, 0);
    const std::size_t prefix = HexPrefixLength(text, at);
    constexpr std::uint64_t kBeyondRange = 0x100000000u;

    if (prefix > 0) {
        at += prefix;
        const std::size_t first = at;
        std::uint64_t value = 0;
        for (; at < text.size(); ++at) {
            const int digit = HexDigitValue(text[at]);
            if (digit < 0) {
                break;
            }
            value = value * 16 + static_cast<unsigned>(digit);
            if (value >= kBeyondRange) {
                FailWhole(text);
            }
        }
        if (at == first || at != text.size()) {
            FailWhole(text);
        }
        // 80000000 to FFFFFFFF stand for the negative numbers, as in 32-bit two's complement.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }

    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    const std::size_t first = at;
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        value = value * 10 + static_cast<unsigned>(text[at] - '0');
        if (value > limit) {
            FailWhole(text);
        }
    }
    if (at == first || at != text.size()) {
        FailWhole(text);
    }
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(value))
                    : static_cast<std::int32_t>(value);
}

} // namespace leontief
