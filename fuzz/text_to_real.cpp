// Text to real. Input: the decimal separator, then the text.
//
// A reading of the number-text rules written here decides which texts are numbers; strtold,
// handed the same number in the one form both grammars share, gives the value to compare with:
// the nearest extended value, which the model must give to the bit.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "number_texts.h"

namespace {

struct NumberText {
    bool negative = false;
    std::string wholeDigits;
    std::string fractionDigits;
    int exponent = 0;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The rules step by step: blanks, sign, digits, separator and digits, exponent whose digits are
// taken only while its value is below 500, blanks, end.
std::optional<NumberText> ReadNumberText(std::string_view text, char separator) {
    NumberText number;
    std::size_t at = 0;
    auto skipBlanks = [&] {
        while (at < text.size() && text[at] == ' ') {
            ++at;
        }
    };
    auto digitRun = [&](std::string& run) {
        while (at < text.size() && IsDigit(text[at])) {
            run += text[at++];
        }
    };

    skipBlanks();
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        number.negative = text[at++] == '-';
    }
    digitRun(number.wholeDigits);
    bool separatorSeen = false;
    if (at < text.size() && text[at] == separator) {
        separatorSeen = true;
        ++at;
        digitRun(number.fractionDigits);
    }
    if (number.wholeDigits.empty() && !separatorSeen) {
        return std::nullopt;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            negativeExponent = text[at++] == '-';
        }
        while (at < text.size() && IsDigit(text[at]) && number.exponent < 500) {
            number.exponent = number.exponent * 10 + (text[at++] - '0');
        }
        if (negativeExponent) {
            number.exponent = -number.exponent;
        }
    }
    skipBlanks();
    if (at != text.size()) {
        return std::nullopt;
    }
    return number;
}

// The outcome of one conversion: a value, or the failure's message.
struct Conversion {
    bool failed = false;
    long double value = 0;
    std::string message;
};

Conversion Convert(std::string_view text, char separator) {
    Conversion result;
    try {
        result.value = fuzz::AsLongDouble(leontief::TextToReal(text, separator));
    } catch (const leontief::ConversionError& error) {
        result.failed = true;
        result.message = error.what();
    }
    return result;
}

bool SameBits(long double a, long double b) {
    // The 80-bit format's padding bytes are not part of the value.
    return std::memcmp(&a, &b, 10) == 0;
}

bool SameOutcome(const Conversion& a, const Conversion& b) {
    return a.failed == b.failed && (a.failed ? a.message == b.message : SameBits(a.value, b.value));
}

// The quick route reads a text, if at all, as TextToReal does, and never one that it refuses.
bool QuickAgrees(std::string_view text, char separator, const Conversion& full) {
    double quick;
    if (!leontief::TextToDoubleQuickly(text, separator, quick)) {
        return true;
    }
    const double stored = static_cast<double>(full.value);
    return !full.failed && std::memcmp(&quick, &stored, sizeof quick) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char separator = static_cast<char>(data[0]);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const fuzz::FloatingPointControls before;
    const Conversion got = Convert(text, separator);
    FUZZ_CHECK(fuzz::FloatingPointControls() == before);
    FUZZ_CHECK(QuickAgrees(text, separator, got));
    FUZZ_CHECK(fuzz::FloatingPointControls() == before);

    // The model holds the x87 unit at full precision itself.
    for (int bits : {53, 24}) {
        const fuzz::LoweredPrecision lowered(bits);
        FUZZ_CHECK(SameOutcome(Convert(text, separator), got));
        FUZZ_CHECK(QuickAgrees(text, separator, got));
        FUZZ_CHECK(lowered.Intact());
    }

    const std::optional<NumberText> number = ReadNumberText(text, separator);
    if (!number) {
        FUZZ_CHECK(got.failed);
        // The message quotes the whole text (what() ends at a NUL byte, as would the text).
        const std::string expected = "'" + text + "' is not a valid floating point value";
        FUZZ_CHECK(std::strcmp(got.message.c_str(), expected.c_str()) == 0);
        return 0;
    }

    std::string canonical = number->negative ? "-" : "";
    canonical += number->wholeDigits.empty() ? "0" : number->wholeDigits;
    canonical += '.';
    canonical += number->fractionDigits.empty() ? "0" : number->fractionDigits;
    canonical += 'e';
    canonical += std::to_string(number->exponent);
    char* end = nullptr;
    errno = 0;
    const long double expected = std::strtold(canonical.c_str(), &end);
    FUZZ_CHECK(end == canonical.c_str() + canonical.size());

    // The nearest value everywhere, the ends of the range and the subnormals included.
    if (std::isinf(expected)) {
        FUZZ_CHECK(got.failed);
        const std::string message = "'" + text + "' is not a valid floating point value";
        FUZZ_CHECK(std::strcmp(got.message.c_str(), message.c_str()) == 0);
        return 0;
    }
    FUZZ_CHECK(!got.failed);
    FUZZ_CHECK(SameBits(got.value, expected));
    return 0;
}
