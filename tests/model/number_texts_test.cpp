#include "big_natural.h"
#include "number_texts.h"
#include "shown_digits.h"

#include "bits_printing.h"
#include "exact_decimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace leontief {
namespace {

// The exact reading of a plain decimal "[-]digits[.digits][e[-]digits]", with its sign.
ExtendedBits Exact(std::string_view decimal) {
    const bool negative = !decimal.empty() && decimal[0] == '-';
    std::string digits;
    int p = 0;
    std::size_t at = negative ? 1 : 0;
    bool fraction = false;
    for (; at < decimal.size() && decimal[at] != 'e'; ++at) {
        if (decimal[at] == '.') {
            fraction = true;
        } else {
            digits += decimal[at];
            // Each digit after the point lowers the power of ten by one, and the written exponent
            // is added afterwards: "1.23e-28" gives the digits "123" with p = -2, then p = -30.
            p -= fraction ? 1 : 0;
        }
    }
    if (at < decimal.size()) {
        // Only a lower-case 'e' ends the digits, so the expected values in the table must be
        // written with it; a capital one would land among the digits.
        p += std::stoi(std::string(decimal.substr(at + 1)));
    }
    ExtendedBits bits = exact::ExactNearestExtended(digits, p);
    if (negative) {
        // ExactNearestExtended is given digits alone, so the sign is set here as the top bit of
        // the 16-bit field. This is how "-0" becomes a negative zero, distinct from "0" in a
        // comparison of bits.
        bits.signAndExponent |= 0x8000;
    }
    return bits;
}

// The text may have blanks, a plus sign, a capital E or missing digits; the value says the same
// number in the plain form that Exact can take apart.
struct RealCase {
    const char* text;
    const char* value; // the decimal number it reads as, for the exact reading
};
// GoogleTest finds this by the argument's type and uses it to show the parameter; the quotes make
// leading and trailing blanks visible.
void PrintTo(const RealCase& c, std::ostream* out) {
    *out << "'" << c.text << "'";
}

class TextToRealReads : public testing::TestWithParam<RealCase> {};

// The bits, so that the sign of a zero counts too.
TEST_P(TextToRealReads, TheNearestExtendedValue) {
    const RealCase& c = GetParam();
    EXPECT_EQ(TextToReal(c.text, '.').Bits(), Exact(c.value)) << "text '" << c.text << "'";
}

// An exponent mark without digits counts as exponent 0. In "1e-4999" the digits so far make 499,
// still below 500, so the last 9 is taken too and the value underflows to zero.
INSTANTIATE_TEST_SUITE_P(
    Table, TextToRealReads,
    testing::Values(RealCase{"12.5", "12.5"}, RealCase{"  -3 ", "-3"}, RealCase{"+.5", "0.5"},
                    RealCase{"5.", "5"}, RealCase{".", "0"}, RealCase{"-.", "-0"},
                    RealCase{"2e3", "2000"}, RealCase{"1E-2", "1e-2"}, RealCase{"1E", "1"},
                    RealCase{"1E+", "1"}, RealCase{"1e499", "1e499"}, RealCase{"0.1", "0.1"},
                    RealCase{"-0.3", "-0.3"}, RealCase{"012", "12"},
                    // exponent digits are taken while the exponent is below 500
                    RealCase{"1e0499", "1e499"}, RealCase{"1e-4999", "0"}, RealCase{"0e4999", "0"},
                    // 19 digits and p = -27 stay on the exact path; beyond, still the nearest
                    RealCase{"9999999999999999999", "9999999999999999999"},
                    RealCase{"1.000000000000000000000000001", "1.000000000000000000000000001"},
                    RealCase{"123456789012345678901234567890", "123456789012345678901234567890"},
                    RealCase{"0.000000000000000000000000000123", "1.23e-28"},
                    RealCase{"1e-400", "1e-400"},
                    // the ends of the range: the largest value, the rounding just below the
                    // overflow, the smallest subnormal and the halfway point below it
                    RealCase{"1.18973149535723176502e4932", "1.18973149535723176502e4932"},
                    RealCase{"-1.1897314953572317650e4932", "-1.1897314953572317650e4932"},
                    RealCase{"3.6451995318824746025e-4951", "3.6451995318824746025e-4951"},
                    RealCase{"1.8225997659412373012e-4951", "1.8225997659412373012e-4951"},
                    RealCase{"1.8225997659412373013e-4951", "1.8225997659412373013e-4951"},
                    RealCase{"-1e-4960", "-0"}));
TEST(TextToReal, UsesTheGivenSeparatorOnly) {
    EXPECT_EQ(TextToReal("1,5", ','), Extended(1.5));
    EXPECT_EQ(TextToReal(",25", ','), Extended(0.25));
    EXPECT_THROW(TextToReal("1.5", ','), ConversionError);
}

TEST(TextToReal, RefusesTextsThatAreNoNumber) {
    // Texts are refused for different reasons. In "1e5000" the exponent has reached 500 after
    // three digits, so the last 0 is left over as a stray character; "1e-5000" fails the same way
    // instead of reading as zero. "1e4999" and "1.18973149535723176511e4932" are well formed but
    // too large for an extended.
    for (const char* text : {"",        " ",     "-",     "+",      "1,5",
                             "1 000",   "0x10",  "1.2.3", "1e5000", "1e4999",
                             "1e-5000", "E5",    "1e5.",  "\t1",    "1\t",
                             "abc",     "1e+-2", "--1",   "12a",    "1.18973149535723176511e4932",
                             "-2e4932"}) {
        try {
            TextToReal(text, '.');
            // This records a failure without leaving the loop, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "'" << text << "' was accepted";
        } catch (const ConversionError& error) {
            // The message quotes the text as it was passed in, with its blanks and tabs untrimmed.
            EXPECT_EQ(error.what(),
                      "'" + std::string(text) + "' is not a valid floating point value");
        }
    }
}

// Rounding the decimal to extended and then to double lands on a double midpoint and goes
// to even, away from the double nearest to the decimal. The calculation must take that route.
TEST(TextToReal, DoubleRoundingThroughExtendedIsKept) {
    const char* text = "639.3923624608427758";
    EXPECT_EQ(static_cast<double>(TextToReal(text, '.')), 639.39236246084283);
    // strtod goes from the decimal to double in one rounding, so a different result here shows
    // that the text really passed through extended first.
    EXPECT_NE(static_cast<double>(TextToReal(text, '.')), std::strtod(text, nullptr));
}

TEST(ExactNearestExtended, ReadsItsExamples) {
    // 0.1 is 1.6 * 2^-4, so the biased exponent is 16383 - 4 = 0x3FFB, and the repeating mantissa
    // is rounded up in its last digit.
    EXPECT_EQ(exact::ExactNearestExtended("1", -1), (ExtendedBits{0x3FFB, 0xCCCCCCCCCCCCCCCD}));
    EXPECT_EQ(exact::ExactNearestExtended("25", 3), Extended(25000.0).Bits());
    EXPECT_EQ(exact::ExactNearestExtended("0", 7), (ExtendedBits{0, 0}));
    // Too large a number comes back as infinity, exponent 0x7FFF with only the top mantissa bit
    // set, and not as an exception; the random test below relies on this.
    EXPECT_EQ(exact::ExactNearestExtended("1", 5000), (ExtendedBits{0x7FFF, 1ull << 63}));
    EXPECT_EQ(exact::ExactNearestExtended("1", -5000), (ExtendedBits{0, 0}));
    // The smallest subnormal is about 3.645E-4951, so 4E-4951 is nearest to one unit of the
    // mantissa.
    EXPECT_EQ(exact::ExactNearestExtended("4", -4951), (ExtendedBits{0, 1}));
}

// Random texts of up to 24 digits with exponents around the exact fast path, and some near
// the ends of the extended range, compared with an exact reading of the same decimal number.
TEST(TextToReal, ReadsRandomTextsAsTheNearestExtendedValue) {
    // The fixed seed makes a failing text come up again on the next run with the same standard
    // library; the distributions may differ between libraries.
    std::mt19937_64 random(20261222);
    std::uniform_int_distribution<int> digitCount(1, 24), digit(0, 9), sign(0, 3);
    std::uniform_int_distribution<int> exponent(-60, 60), farExponent(4900, 4960);
    for (int round = 0; round < 20000; ++round) {
        std::string text = sign(random) == 0 ? "-" : "";
        std::string digits;
        const int count = digitCount(random);
        // The point can stand before the first digit or, when it equals count, nowhere at all,
        // because the loop below ends before reaching it.
        const int point = std::uniform_int_distribution<int>(0, count)(random);
        for (int k = 0; k < count; ++k) {
            if (k == point) {
                text += '.';
            }
            digits += static_cast<char>('0' + digit(random));
            text += digits.back();
        }
        int e = exponent(random);
        // One round in twenty goes to the ends of the range, alternating between huge and tiny:
        // round 0 gets a positive exponent, round 20 a negative one.
        if (round % 20 == 0) {
            e = farExponent(random) * (round % 40 == 0 ? 1 : -1);
        }
        text += 'e' + std::to_string(e);
        // The digits are passed without their point, so the exponent drops by the number of
        // fraction digits: "12.345e7" has count 5 and point 2, hence 12345 with exponent 7 - 3 =
        // 4.
        ExtendedBits expected = exact::ExactNearestExtended(digits, e - (count - point));
        // An infinite expectation means that the text must be refused. The test has to come before
        // the sign bit is added, since a negative infinity would read 0xFFFF here.
        if (expected.signAndExponent == 0x7FFF) {
            EXPECT_THROW(TextToReal(text, '.'), ConversionError) << text;
            continue;
        }
        if (text[0] == '-') {
            expected.signAndExponent |= 0x8000;
        }
        EXPECT_EQ(TextToReal(text, '.').Bits(), expected) << text;
    }
}

// A double's bits, so that the sign of a zero counts.
std::uint64_t DoubleBits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The quick route's limits: what it takes it reads as TextToReal does, the nearest value of the
// decimal number, and stores as its double (the sign of a zero too); what it leaves (false)
// TextToReal reads or refuses by its other routes.
TEST(TextToDoubleQuickly, TakesTheTextsWithinItsLimitsAndReadsThemExactly) {
    struct QuickCase {
        const char* text;
        char separator;
        bool quick;
        const char* value; // the decimal number, where the quick route reads it
    };
    const QuickCase cases[] = {
        {"1234567890123456789", '.', true, "1234567890123456789"}, // 19 significant digits
        {"9999999999999999999e-27", '.', true, "9999999999999999999e-27"},
        {"12345678901234567891", '.', false, nullptr},  // 20
        {"1.0000000000000000000", '.', false, nullptr}, // 20 with the trailing zeros
        {"123456789012345678900e-2", '.', false, nullptr},
        {"0.000001234567890123456789", '.', true, "0.000001234567890123456789"},
        {"0000000000000000000000000000012.5", '.', true, "12.5"}, // leading zeros do not count
        {"0.00000000000000000000000000123", '.', false, nullptr}, // p = -29
        {"1e27", '.', true, "1e27"},
        {"9.99e29", '.', true, "999e27"},
        {"1e28", '.', false, nullptr},
        {"1e-27", '.', true, "1e-27"},
        {"-1e-28", '.', false, nullptr},
        {"12345e-32", '.', false, nullptr},
        // exact ties of the product, to even: 7378697629483820645 x 5 and x 25 have 65 bits
        {"7378697629483820645e1", '.', true, "7378697629483820645e1"},
        {"7378697629483820643e1", '.', true, "7378697629483820643e1"},
        {"1475739525896764129e2", '.', true, "1475739525896764129e2"},
        {"0.1", '.', true, "0.1"},
        {"  -3 ", '.', true, "-3"},
        {"+,5", ',', true, "0.5"},
        {"1,5", '.', false, nullptr}, // no number with that separator
        {"-0.000e5", '.', true, "-0"},
        {"0e4999", '.', true, "0"},
        {"1E", '.', true, "1"},
        {"", '.', false, nullptr},
        {"1.2.3", '.', false, nullptr},
        {"1e5000", '.', false, nullptr},
    };
    for (const QuickCase& c : cases) {
        double stored;
        ASSERT_EQ(TextToDoubleQuickly(c.text, c.separator, stored), c.quick)
            << "'" << c.text << "'";
        if (c.quick) {
            const Extended exact = Extended::FromBits(Exact(c.value));
            EXPECT_EQ(TextToReal(c.text, c.separator).Bits(), exact.Bits()) << "'" << c.text << "'";
            EXPECT_EQ(DoubleBits(stored), DoubleBits(static_cast<double>(exact)))
                << "'" << c.text << "'";
        }
    }
}

// Random texts around the limits (1 to 21 digits, zeros among them, p from -30 to 30): the quick
// route takes exactly those within them, and stores each as the exact reading's double.
TEST(TextToDoubleQuickly, ReadsRandomTextsAsTheExactReading) {
    std::mt19937_64 random(20270103);
    std::uniform_int_distribution<int> digitCount(1, 21), digit(0, 9), zeros(0, 3), sign(0, 1);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int round = 0; round < 20000; ++round) {
        std::string digits;
        const int count = digitCount(random);
        const int leading = zeros(random);
        for (int k = 0; k < count; ++k) {
            digits += static_cast<char>('0' + (k < leading ? 0 : digit(random)));
        }
        const int point = std::uniform_int_distribution<int>(0, count)(random);
        const int e = exponent(random);
        const bool negative = sign(random) == 0;
        const auto at = static_cast<std::size_t>(point);
        const std::string text = (negative ? "-" : "") + digits.substr(0, at) + "." +
                                 digits.substr(at) + "e" + std::to_string(e);
        const int p = e - (count - point);
        const std::size_t first = digits.find_first_not_of('0');
        const std::size_t significant = first == std::string::npos ? 0 : digits.size() - first;
        const bool within = significant == 0 || (significant <= 19 && p >= -27 && p <= 27);
        double stored;
        ASSERT_EQ(TextToDoubleQuickly(text, '.', stored), within) << text;
        if (within) {
            ExtendedBits expected = exact::ExactNearestExtended(digits, p);
            if (negative) {
                expected.signAndExponent |= 0x8000;
            }
            EXPECT_EQ(TextToReal(text, '.').Bits(), expected) << text;
            EXPECT_EQ(DoubleBits(stored),
                      DoubleBits(static_cast<double>(Extended::FromBits(expected))))
                << text;
        }
    }
}

TEST(TextToReal, IgnoresTheProcessLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the string behind the
    // returned pointer.
    const std::string saved = previous ? previous : "C";
    // The condition also does the switching: the first locale that exists stays set. A failed call
    // changes nothing, so skipping needs no restoring.
    if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        GTEST_SKIP() << "no decimal-comma locale on this machine";
    }
    // This text and the next lie beyond the 19 digits and p = -27 of the exact path, so the other
    // path is the one read under the comma locale.
    EXPECT_EQ(TextToReal("0.1e-40", '.').Bits(), Exact("1e-41"));
    EXPECT_EQ(TextToReal("12345678901234567890123.5", '.').Bits(),
              Exact("12345678901234567890123.5"));
    EXPECT_EQ(RealToText(0.5, '.'), "0.5");
    // The expectations above let the test run on after a mismatch, so the locale is put back for
    // later tests in that case too.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

struct TextCase {
    double value;
    const char* text;
};
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.text;
}

class RealToTextWrites : public testing::TestWithParam<TextCase> {};

TEST_P(RealToTextWrites, TheGeneralFormat) {
    EXPECT_EQ(RealToText(GetParam().value, '.'), GetParam().text);
}

// Values are written with at most 15 significant digits, and with an exponent from 1E15 up and
// below 0.0001. Rounding comes before that choice: 999999999999999.625 rounds up to 1E15 and takes
// the exponent form, while .375 stays at fifteen nines. In the 179.65… case the 18 digits formed
// are 179.656859659966500, whose 16th digit is 5, so the last one kept goes up to 7.
INSTANTIATE_TEST_SUITE_P(
    Table, RealToTextWrites,
    testing::Values(
        TextCase{266.66666666666669, "266.666666666667"}, TextCase{0.30000000000000004, "0.3"},
        TextCase{100, "100"}, TextCase{1234.5, "1234.5"}, TextCase{-2.5, "-2.5"},
        TextCase{0.0, "0"}, TextCase{-0.0, "0"}, TextCase{0.0001, "0.0001"},
        TextCase{0.000123, "0.000123"}, TextCase{0.00001, "1E-5"}, TextCase{2.5e-7, "2.5E-7"},
        TextCase{1e14, "100000000000000"}, TextCase{999999999999999.375, "999999999999999"},
        TextCase{999999999999999.625, "1E15"}, TextCase{1e15, "1E15"},
        TextCase{123456789012345678.0, "1.23456789012346E17"}, TextCase{1.5e300, "1.5E300"},
        TextCase{-1e-300, "-1E-300"}, TextCase{5e-324, "4.94065645841247E-324"},
        TextCase{1.7976931348623157e308, "1.79769313486232E308"},
        // exactly 179.65685965996649997...: the 16th digit is judged on the 18 formed ones
        TextCase{179.6568596599665, "179.656859659967"},
        TextCase{377.77777777777777, "377.777777777778"}));

TEST(RealToText, WritesTheGivenSeparator) {
    EXPECT_EQ(RealToText(266.66666666666669, ','), "266,666666666667");
    EXPECT_EQ(RealToText(0.000123, ','), "0,000123");
    EXPECT_EQ(RealToText(2.5e-7, ','), "2,5E-7");
}

// Ties at the 16th digit go up, and a carry can move the text across a notation boundary.
TEST(RealToText, RoundsHalfUpOnTheSixteenthDigit) {
    const TextCase cases[] = {
        {0x1p-22, "2.38418579101563E-7"},               // 2.384185791015625E-7 exactly
        {123456789012345.5, "123456789012346"},         // exactly
        {999999999999999.5, "1E15"},                    // exactly
        {9.999999999999995e-5, "0.0001"},               // 9.99999999999999950582...E-5
        {0x1.a36e2eb1c4328p-14, "9.99999999999999E-5"}, // the double below it
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(RealToText(c.value, '.'), c.text) << std::hexfloat << c.value;
    }
}

// The text that digits d1...dm (dm not 0) placed as 0.d1...dm x 10^e have, written out plainly.
std::string LaidOut(const std::string& digits, int e, bool negative, char separator) {
    const int m = static_cast<int>(digits.size());
    std::string text = negative ? "-" : "";
    if (e >= -3 && e <= 0) {
        text += std::string("0") + separator + std::string(static_cast<std::size_t>(-e), '0');
        return text + digits;
    }
    if (e >= 1 && e <= 15) {
        if (m <= e) {
            return text + digits + std::string(static_cast<std::size_t>(e - m), '0');
        }
        const auto point = static_cast<std::size_t>(e);
        return text + digits.substr(0, point) + separator + digits.substr(point);
    }
    text += digits[0];
    if (m > 1) {
        text += separator + digits.substr(1);
    }
    return text + "E" + std::to_string(e - 1);
}

// The digits are written eight at a time and placed by shifting words: every count of digits
// (so of zeros cut from the end, 0 to 14), every pair of digits at every place, every place of
// the separator and of the leading zeros, and exponents of one, two and three digits either way.
// The double nearest to 15 digits shows those digits (it is within 0.11 of a unit of the 15th).
TEST(RealToText, LaysOutEveryDigitCountPairAndExponent) {
    std::vector<std::string> digitTexts;
    for (std::size_t count = 1; count <= 15; ++count) {
        digitTexts.push_back(std::string("987654321987654").substr(0, count));
    }
    for (int pair = 0; pair < 100; ++pair) {
        for (int shift = 0; shift < 2; ++shift) {
            std::string digits = "1";
            for (int at = 1; at < 15; ++at) {
                digits += static_cast<char>('0' + ((at + shift) % 2 ? pair / 10 : pair % 10));
            }
            while (digits.back() == '0') {
                digits.pop_back();
            }
            digitTexts.push_back(digits);
        }
    }
    std::vector<int> exponents = {-306, -300, -99, -98, -9, -8, -4, 16, 17, 26, 99, 100, 101, 308};
    for (int e = -3; e <= 15; ++e) {
        exponents.push_back(e);
    }
    for (const std::string& digits : digitTexts) {
        for (int e : exponents) {
            const double value =
                std::strtod(("0." + digits + "e" + std::to_string(e)).c_str(), nullptr);
            for (const bool negative : {false, true}) {
                const char separator = negative ? ',' : '.';
                EXPECT_EQ(RealToText(negative ? -value : value, separator),
                          LaidOut(digits, e, negative, separator))
                    << digits << " e" << e;
                std::string kept = "a longer text kept from before, to be cut";
                RealToText(negative ? -value : value, separator, kept);
                EXPECT_EQ(kept, LaidOut(digits, e, negative, separator)) << digits << " e" << e;
            }
        }
    }
}

// The quick route to the shown digits against the exact one.

std::string ShownText(const ShownDigits& shown) {
    return std::string(shown.digits, static_cast<std::size_t>(shown.count)) + " e" +
           std::to_string(shown.exponent);
}

// The texts of both routes, and the quick route's digits where it is certain; false where it
// fell back.
bool ExpectSameTextsByBothRoutes(double value, char separator = '.') {
    std::string quick, exact;
    RealToText(value, separator, quick);
    RealToTextExactly(value, separator, exact);
    EXPECT_EQ(quick, exact) << std::hexfloat << value;
    if (value == 0) {
        return true;
    }
    ShownDigits quickDigits, exactDigits;
    ShownDigitsExactly(std::fabs(value), exactDigits);
    if (!ShownDigitsQuickly(std::fabs(value), quickDigits)) {
        return false;
    }
    EXPECT_EQ(ShownText(quickDigits), ShownText(exactDigits)) << std::hexfloat << value;
    return true;
}

// Around the boundaries: every power of two and its small odd multiples (the short binary
// fractions, whose digits end in an exact 5 and hold the ties), every power of ten and the point
// just below it where the rounding carries to it (999999999999999.4995 x 10^k), each with the
// doubles on either side, and the ends of the range.
TEST(RealToText, QuickRouteMatchesTheExactOneAtTheBoundaries) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0x1p-1074,
                                  0x0.fffffffffffffp-1022,
                                  0x1p-1022,
                                  0x1.fffffffffffffp+1023,
                                  -0x1.fffffffffffffp+1023,
                                  999999999999999.5,
                                  999999999999999.4375,
                                  9.999999999999995e-5};
    for (int k = -1074; k <= 1023; ++k) {
        for (int odd = 1; odd < 16; odd += 2) {
            values.push_back(std::ldexp(odd, k));
        }
    }
    for (int k = -323; k <= 308; ++k) {
        for (const char* mantissa : {"1e", "9.999999999999994995e"}) {
            const double near = std::strtod((mantissa + std::to_string(k)).c_str(), nullptr);
            values.insert(values.end(),
                          {near, std::nextafter(near, 0.0), std::nextafter(near, HUGE_VAL)});
        }
    }
    int fallbacks = 0;
    for (double value : values) {
        if (std::isfinite(value)) {
            fallbacks += ExpectSameTextsByBothRoutes(value) ? 0 : 1;
            ExpectSameTextsByBothRoutes(-value, ',');
        }
    }
    EXPECT_EQ(fallbacks, 0);
}

// Every power of ten of the quick route is the truncation of 10^n to 128 bits: with P its bits
// and 2^e its scale, P 2^e <= 10^n < (P + 1) 2^e, checked in whole numbers after multiplying
// both sides by what makes every power non-negative.
TEST(RealToText, QuickRoutePowersOfTenAreTruncatedExactly) {
    for (int n = kLeastPower; n <= kGreatestPower; ++n) {
        const ScaledPower power = ScaledPowerOfTen(n);
        ASSERT_EQ(power.high >> 63, 1u) << n;
        const int e = power.power;
        const int fives = std::max(-n, 0), twos = std::max(-e, 0) + std::max(-n, 0);
        BigNatural scaled;
        for (int word = 3; word >= 0; --word) {
            scaled.ShiftLeft(32);
            const std::uint64_t half = word >= 2 ? power.high : power.low;
            scaled.MultiplyAdd(1, static_cast<std::uint32_t>(half >> (word % 2 * 32)));
        }
        BigNatural above = scaled;
        above.MultiplyAdd(1, 1);
        BigNatural ten;
        ten.MultiplyAdd(1, 1);
        ten.MultiplyByPowerOfFive(n + fives);
        ten.ShiftLeft(n + twos);
        for (BigNatural* side : {&scaled, &above}) {
            side->MultiplyByPowerOfFive(fives);
            side->ShiftLeft(e + twos);
        }
        EXPECT_TRUE(NotBelow(ten, scaled)) << n;
        EXPECT_FALSE(NotBelow(ten, above)) << n;
    }
}

#if defined(__SIZEOF_INT128__)
using Whole128 = unsigned __int128;

// A double whose 15-digit window is N + f with f a binary fraction c / 2^t as near as it can be
// to 0.4995, just below or just above it: there the shown digits turn from N to N + 1. With
// x = (N 2^t + c) / (5^p 2^(t+p)), N + f = x 10^p; x is a double when 5^p divides N 2^t + c and
// the quotient is below 2^53, which fixes N modulo 5^p once c is chosen.
struct NearTurn {
    double value;
    std::uint64_t shown; // N or N + 1
    int exponent;        // 15 - p
    double distance;     // |f - 0.4995|
};

Whole128 MultiplyModulo(Whole128 a, Whole128 b, Whole128 modulus) {
    return a * b % modulus; // both below 2^63
}

bool BuildNearTurn(int p, bool above, int skip, NearTurn& turn) {
    constexpr std::uint64_t kLeast = 100000000000000, kBeyond = 1000000000000000;
    Whole128 five = 1;
    for (int k = 0; k < p; ++k) {
        five *= 5;
    }
    int t = 0;
    while ((Whole128{kBeyond} << (t + 1)) <= (five << 53)) {
        ++t;
    }
    const Whole128 below = Whole128{999} * (Whole128{1} << t) / 2000;
    // 2^-t modulo 5^p, from 2^-1 = (5^p + 1) / 2.
    Whole128 inverse = 1;
    for (int k = 0; k < t; ++k) {
        inverse = MultiplyModulo(inverse, (five + 1) / 2, five);
    }
    for (Whole128 d = 0; d < 100000; ++d) {
        const Whole128 c = above ? below + 1 + d : below - d;
        Whole128 n = MultiplyModulo((five - c % five) % five, inverse, five);
        if (n < kLeast) {
            n += (kLeast - n + five - 1) / five * five;
        }
        if (n >= kBeyond || skip-- > 0) {
            continue;
        }
        const Whole128 whole = (n << t) + c;
        EXPECT_EQ(whole % five, 0u);
        const Whole128 m = whole / five;
        if (m >> 53 != 0) {
            continue;
        }
        const double f = std::ldexp(static_cast<double>(c), -t);
        turn = NearTurn{std::ldexp(static_cast<double>(m), -(t + p)),
                        static_cast<std::uint64_t>(n) + (above ? 1 : 0), 15 - p,
                        std::fabs(f - 0.4995)};
        return true;
    }
    return false;
}

// Values within 2^-50 or so of where the digits turn, by construction, so that the expected
// digits are known without either route: both must give them.
TEST(RealToText, QuickRouteMatchesTheExactOneWhereTheDigitsTurn) {
    double nearest = 1;
    int built = 0;
    for (int p = 1; p <= 27; ++p) {
        for (bool above : {false, true}) {
            for (int skip = 0; skip < 3; ++skip) {
                NearTurn turn;
                if (!BuildNearTurn(p, above, skip, turn)) {
                    continue;
                }
                ++built;
                nearest = std::min(nearest, turn.distance);
                std::string expected = std::to_string(turn.shown);
                while (expected.back() == '0') {
                    expected.pop_back();
                }
                ShownDigits exact;
                ShownDigitsExactly(turn.value, exact);
                EXPECT_EQ(ShownText(exact), expected + " e" + std::to_string(turn.exponent))
                    << std::hexfloat << turn.value;
                ExpectSameTextsByBothRoutes(turn.value);
            }
        }
    }
    EXPECT_GT(built, 100);
    EXPECT_LT(nearest, std::ldexp(1.0, -50));
}
#endif

// Random doubles of every exponent, and random ones of the magnitudes the calculation writes;
// LEONTIEF_RANDOM_TEXTS sets how many of each, for longer runs by hand.
TEST(RealToText, QuickRouteMatchesTheExactOneOnRandomDoubles) {
    const char* asked = std::getenv("LEONTIEF_RANDOM_TEXTS");
    const long count = asked != nullptr ? std::atol(asked) : 100000;
    std::mt19937_64 random(20270103);
    std::uniform_int_distribution<int> power(-60, 60);
    long fallbacks = 0;
    for (long round = 0; round < count; ++round) {
        const std::uint64_t bits = random();
        double anyExponent;
        std::memcpy(&anyExponent, &bits, sizeof anyExponent);
        if (std::isfinite(anyExponent)) {
            fallbacks += ExpectSameTextsByBothRoutes(anyExponent, round % 2 ? '.' : ',') ? 0 : 1;
        }
        for (int k = 0; k < 4; ++k) {
            const double common = std::ldexp(static_cast<double>(random() >> 11), power(random));
            fallbacks += ExpectSameTextsByBothRoutes(common) ? 0 : 1;
        }
    }
    // The quick route is taken: it falls back only within about 2^-63 of a turn of the digits.
    EXPECT_LE(fallbacks, count / 1000);
}

struct WholeCase {
    const char* text;
    std::int32_t value;
};
void PrintTo(const WholeCase& c, std::ostream* out) {
    *out << "'" << c.text << "'";
}

class TextToWholeNumberReads : public testing::TestWithParam<WholeCase> {};

TEST_P(TextToWholeNumberReads, DecimalAndHexadecimal) {
    EXPECT_EQ(TextToWholeNumber(GetParam().text), GetParam().value) << GetParam().text;
}

// Hexadecimal texts fill all 32 bits and are read as two's complement, so $FFFFFFFF is -1. Leading
// zeros do not count towards a length limit. The smallest value is written as -2147483647 - 1
// because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Table, TextToWholeNumberReads,
    testing::Values(WholeCase{"5", 5}, WholeCase{" 3", 3}, WholeCase{"+4", 4}, WholeCase{"-2", -2},
                    WholeCase{"012", 12}, WholeCase{"$1F", 31}, WholeCase{"0x1f", 31},
                    WholeCase{"x1F", 31}, WholeCase{"0X1F", 31}, WholeCase{"$FFFFFFFF", -1},
                    WholeCase{"$80000000", -2147483647 - 1}, WholeCase{"$000000000007", 7},
                    WholeCase{"2147483647", 2147483647}, WholeCase{"-2147483648", -2147483647 - 1},
                    WholeCase{"00000000002147483647", 2147483647}));

TEST(TextToWholeNumber, RefusesTextsThatAreNoWholeNumber) {
    // Unlike a real, a whole number may not have a trailing blank. A sign is refused on either
    // side of a hexadecimal prefix, and $100000000 needs a 33rd bit.
    for (const char* text :
         {"3 ", "-$5", "+$5", "2147483648", "-2147483649", "2.0", "", " ", "-", "+", "$", "0x", "x",
          "$100000000", "$G", "1e3", "99999999999999999999", "0x-1", "\t3"}) {
        try {
            TextToWholeNumber(text);
            ADD_FAILURE() << "'" << text << "' was accepted";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

} // namespace
} // namespace leontief
