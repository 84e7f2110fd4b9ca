// Real to text. Input: the decimal separator, then the value: a decimal text for strtod, or, when
// it is none, the bits of a double.
//
// The reference forms the 18 digits with the C library's exact conversion and applies the
// rules for 15 digits and the two notations to them. The text must also be the exact route's,
// and the quick route's digits, where it is certain, the exact route's digits.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "number_texts.h"
#include "shown_digits.h"

namespace {

std::string Reference(double value, char separator) {
    if (value == 0) {
        return "0";
    }
    // d.ddddddddddddddddde[+-]x: 18 significant digits, rounded to nearest, ties to even.
    char formed[48];
    std::snprintf(formed, sizeof formed, "%.17e", std::fabs(value));
    std::string digits(1, formed[0]);
    digits.append(formed + 2, 17);
    int e = std::atoi(std::strchr(formed, 'e') + 1) + 1;

    std::string kept = digits.substr(0, 15);
    if (digits[15] >= '5') {
        int k = 14;
        while (k >= 0 && kept[static_cast<std::size_t>(k)] == '9') {
            kept[static_cast<std::size_t>(k--)] = '0';
        }
        if (k >= 0) {
            ++kept[static_cast<std::size_t>(k)];
        } else {
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++e;
        }
    }
    while (kept.back() == '0') {
        kept.pop_back();
    }
    const int m = static_cast<int>(kept.size());

    std::string text = value < 0 ? "-" : "";
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            text += "0";
            text += separator;
            text += std::string(static_cast<std::size_t>(-e), '0') + kept;
        } else if (m <= e) {
            text += kept + std::string(static_cast<std::size_t>(e - m), '0');
        } else {
            text += kept.substr(0, static_cast<std::size_t>(e));
            text += separator;
            text += kept.substr(static_cast<std::size_t>(e));
        }
    } else {
        text += kept[0];
        if (m > 1) {
            text += separator;
            text += kept.substr(1);
        }
        text += 'E';
        text += e - 1 < 0 ? "-" : "";
        text += std::to_string(std::abs(e - 1));
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char separator = static_cast<char>(data[0]);
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    char* end = nullptr;
    double value = std::strtod(rest.c_str(), &end);
    if (rest.empty() || end != rest.c_str() + rest.size()) {
        unsigned char bits[sizeof value] = {};
        std::memcpy(bits, rest.data(), std::min(rest.size(), sizeof bits));
        std::memcpy(&value, bits, sizeof value);
    }
    // The calculation traps what would make infinities and NaNs; they never reach the format.
    if (!std::isfinite(value)) {
        return 0;
    }

    const fuzz::FloatingPointControls before;
    const std::string text = leontief::RealToText(value, separator);
    FUZZ_CHECK(fuzz::FloatingPointControls() == before);
    FUZZ_CHECK(text == Reference(value, separator));
    std::string exact;
    leontief::RealToTextExactly(value, separator, exact);
    FUZZ_CHECK(text == exact);
    if (value != 0) {
        leontief::ShownDigits quick, exactDigits;
        leontief::ShownDigitsExactly(std::fabs(value), exactDigits);
        if (leontief::ShownDigitsQuickly(std::fabs(value), quick)) {
            FUZZ_CHECK(quick.count == exactDigits.count && quick.exponent == exactDigits.exponent &&
                       std::memcmp(quick.digits, exactDigits.digits,
                                   static_cast<std::size_t>(quick.count)) == 0);
        }
    }

    // A digit as the separator cannot be told from the digits.
    if (separator >= '0' && separator <= '9') {
        return 0;
    }
    // Only digits, the sign, the exponent letter and the separator: no thousands separator.
    for (char c : text) {
        FUZZ_CHECK((c >= '0' && c <= '9') || c == '-' || c == 'E' || c == separator);
    }
    FUZZ_CHECK(text.back() != separator);
    const std::size_t letter = text.find('E');
    FUZZ_CHECK(letter == std::string::npos || text[letter - 1] != separator);

    // Nor can the exponent letter as the separator be told from the exponent.
    if (separator == 'E' || separator == 'e') {
        return 0;
    }
    long double readBack = 0;
    try {
        readBack = fuzz::AsLongDouble(leontief::TextToReal(text, separator));
    } catch (const leontief::ConversionError&) {
        FUZZ_FAIL("the text reads back as a number");
    }
    // 15 significant digits, formed from 18 rounded ones: half a unit in the 15th digit plus half
    // a unit in the 18th, against a magnitude of at least one unit in the first digit, and a
    // little more for the reading back.
    FUZZ_CHECK(std::fabs(readBack - value) <=
               5.0051e-15L * std::fabs(static_cast<long double>(value)));
    return 0;
}
