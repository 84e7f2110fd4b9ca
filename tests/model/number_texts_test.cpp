/*
 * Checks the conversions between text and numbers in both directions: text to an extended real, a
 * double to text in the general format, and text to a 32-bit whole number. Extended results are
 * compared bit by bit with values from exact::ExactNearestExtended, so the expected side never
 * goes through the conversion under test. Tables of cases feed the parameterised suites, while
 * loops cover the refused texts, where the wording of the ConversionError counts as well as its
 * type. A random comparison and a run under a decimal-comma locale complete the checks on reading
 * reals.
 */
#include "number_texts.h"

#include "bits_printing.h"
#include "exact_decimal.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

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
