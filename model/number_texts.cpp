#include "number_texts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "big_natural.h"
#include "double_parts.h"
#include "nearest_extended.h"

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
bool ParseDecimalText(std::string_view text, char separator, DecimalText& out) {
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

} // namespace

Extended TextToReal(std::string_view text, char decimalSeparator) {
    const ExtendedArithmeticScope extended;
    DecimalText number;
    if (!ParseDecimalText(text, decimalSeparator, number)) {
        FailReal(text);
    }
    if (number.significantDigits == 0) {
        return number.negative ? -Extended() : Extended();
    }
    if (number.significantDigits > kFastDigitLimit || number.p < -kExactPowerLimit ||
        number.p > kExactPowerLimit) {
        Extended value;
        if (!NearestExtended(text, number, value)) {
            FailReal(text);
        }
        return value;
    }

    Extended value = Extended::FromInteger(number.digits);
    if (number.p > 0) {
        value *= Extended::FromBits(kPowersOfTen.bits[number.p]);
    } else if (number.p < 0) {
        value /= Extended::FromBits(kPowersOfTen.bits[-number.p]);
    }
    return number.negative ? -value : value;
}

namespace {

constexpr int kFormedDigits = 18;
constexpr int kShownDigits = 15;

// The first 18 significant digits of |value| (value finite and not zero), rounded to nearest
// with ties to even, and the decimal exponent e with |value| ~ 0.d1d2... x 10^e. The double is
// m x 2^k exactly, so its decimal digits are those of the whole number m x 2^k, or of m x 5^-k
// with the point moved -k places; they are formed exactly and rounded once.
int SignificantDigits(double magnitude, char (&digits)[kFormedDigits]) {
    const DoubleParts parts = PartsOf(magnitude);
    const std::uint64_t m = parts.significand;
    const int k = parts.power;
    // The number and its digits in this thread's room, which the next number takes over: a
    // text costs no allocation for them.
    thread_local BigNatural whole;
    thread_local std::string all;
    whole.Clear();
    // m * 2^k, or m * 5^-k (under 2.33 bits a factor), in words of 32 bits, and one to spare.
    whole.Reserve(static_cast<std::size_t>(k >= 0 ? 53 + k : 53 - k * 7 / 3) / 32 + 2);
    whole.MultiplyAdd(1, static_cast<std::uint32_t>(m >> 32));
    whole.ShiftLeft(32);
    whole.MultiplyAdd(1, static_cast<std::uint32_t>(m));
    if (k >= 0) {
        whole.ShiftLeft(k);
    } else {
        whole.MultiplyByPowerOfFive(-k);
    }
    std::move(whole).DecimalDigitsInto(all);
    int e = static_cast<int>(all.size()) + (k < 0 ? k : 0);

    // The first 18 digits, padded with zeros, straight into digits.
    const std::size_t first = std::min(all.size(), static_cast<std::size_t>(kFormedDigits));
    std::memcpy(digits, all.data(), first);
    std::memset(digits + first, '0', kFormedDigits - first);
    if (all.size() > kFormedDigits) {
        // To nearest, ties to even, on what follows the 18th digit.
        const char next = all[kFormedDigits];
        const bool beyond = all.find_first_not_of('0', kFormedDigits + 1) != std::string::npos;
        const bool odd = (digits[kFormedDigits - 1] - '0') % 2 != 0;
        if (next > '5' || (next == '5' && (beyond || odd))) {
            int at = kFormedDigits - 1;
            while (at >= 0 && digits[at] == '9') {
                digits[at--] = '0';
            }
            if (at >= 0) {
                ++digits[at];
            } else {
                digits[0] = '1';
                ++e;
            }
        }
    }
    return e;
}

} // namespace

std::string RealToText(double value, char decimalSeparator) {
    std::string text;
    RealToText(value, decimalSeparator, text);
    return text;
}

void RealToText(double value, char decimalSeparator, std::string& formed) {
    if (value == 0) {
        formed = "0";
        return;
    }
    if (std::isnan(value)) {
        formed = "NAN";
        return;
    }
    if (std::isinf(value)) {
        formed = value < 0 ? "-INF" : "INF";
        return;
    }

    char digits[kFormedDigits];
    int e = SignificantDigits(std::fabs(value), digits);

    // Keep 15 digits: round half up on the 16th of the 18 formed ones.
    int m = kShownDigits;
    if (digits[kShownDigits] >= '5') {
        int k = kShownDigits - 1;
        while (k >= 0 && digits[k] == '9') {
            digits[k--] = '0';
        }
        if (k >= 0) {
            ++digits[k];
        } else {
            digits[0] = '1';
            ++e;
        }
    }
    while (digits[m - 1] == '0') {
        --m;
    }

    // At most "-0.000" and 15 digits, or a sign, 15 digits, a separator and "E-324": formed
    // here, so that a text short enough to be held in its string costs no allocation.
    char text[32];
    char* end = text;
    const auto put = [&end](char c, int count = 1) {
        for (; count > 0; --count) {
            *end++ = c;
        }
    };
    const auto putDigits = [&end](const char* from, int count) {
        std::memcpy(end, from, static_cast<std::size_t>(count));
        end += count;
    };
    if (value < 0) {
        put('-');
    }
    if (e >= -3 && e <= kShownDigits) {
        if (e <= 0) {
            put('0');
            put(decimalSeparator);
            put('0', -e);
            putDigits(digits, m);
        } else if (m <= e) {
            putDigits(digits, m);
            put('0', e - m);
        } else {
            putDigits(digits, e);
            put(decimalSeparator);
            putDigits(digits + e, m - e);
        }
    } else {
        put(digits[0]);
        if (m > 1) {
            put(decimalSeparator);
            putDigits(digits + 1, m - 1);
        }
        put('E');
        const std::string exponent = std::to_string(e - 1);
        putDigits(exponent.data(), static_cast<int>(exponent.size()));
    }
    formed.assign(text, end);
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
