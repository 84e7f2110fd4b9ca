// Text to whole number. Input: the text.
//
// The reference takes the decimal or hexadecimal form apart by the rules and leaves the digits
// and the range to std::from_chars.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "fuzz_support.h"
#include "number_texts.h"

namespace {

// from_chars stops at the first character that is not a digit of the base and still reports
// success, so the end pointer is compared too: "12a" in base 10 yields 12 but is refused here. A
// value too large for Number comes back as an error.
template <typename Number> std::optional<Number> WholeDigits(std::string_view digits, int base) {
    Number value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> Reference(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    const std::string_view rest = text.substr(at);

    std::size_t prefix = 0;
    // A prefix is recognised only right after the leading blanks, so "-$1" falls through to the
    // decimal branch and fails on its "$".
    if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
        prefix = 1;
    } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        prefix = 2;
    }
    if (prefix > 0) {
        // Reading into 64 bits lets the range test see values such as 100000000 hex; longer ones
        // already fail in from_chars.
        const auto value = WholeDigits<std::uint64_t>(rest.substr(prefix), 16);
        if (!value || *value > 0xFFFFFFFFu) {
            return std::nullopt;
        }
        // The 32 bits are reinterpreted as signed: "$FFFFFFFF" gives -1 and "$80000000" gives
        // INT32_MIN.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
    }

    const bool signed_ = !rest.empty() && (rest[0] == '+' || rest[0] == '-');
    const std::string_view digits = rest.substr(signed_ ? 1 : 0);
    // from_chars would take a second sign itself.
    if (digits.empty() || digits[0] < '0' || digits[0] > '9') {
        return std::nullopt;
    }
    // The digits are read without their sign, so 64 bits are needed for "-2147483648": 2147483648
    // exceeds INT32_MAX until it is negated.
    auto value = WholeDigits<std::int64_t>(digits, 10);
    if (!value) {
        return std::nullopt;
    }
    if (rest[0] == '-') {
        *value = -*value;
    }
    if (*value < INT32_MIN || *value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

} // namespace

// The expected result is formed first, so a number and a refusal are each checked against it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = Reference(text);
    try {
        const std::int32_t value = leontief::TextToWholeNumber(text);
        FUZZ_CHECK(expected && value == *expected);
    } catch (const leontief::ConversionError& error) {
        FUZZ_CHECK(!expected);
        const std::string message = "'" + text + "' is not a valid integer value";
        FUZZ_CHECK(std::strcmp(error.what(), message.c_str()) == 0);
    }
    return 0;
}
