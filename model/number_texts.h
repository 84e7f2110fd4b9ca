// The three conversions between texts and numbers that the whole program uses.
//
// Every conversion takes the decimal separator as an argument and never consults the
// process's C locale, so a Russian locale set by the GUI library changes nothing here.
//
// Text to real (TextToReal), with '.' as the separator:
//   "12.5" -> 12.5   "  -3 " -> -3   "+.5" -> 0.5   "5." -> 5   "." -> 0   "1E" -> 1
//   "1e499" -> 10^499 (an extended value, too large for a double)
//   ""  " "  "-"  "1,5"  "1 000"  "0x10"  "1.2.3"  "1e5000" -> ConversionError
// Real to text (RealToText), the general format with 15 significant digits:
//   266.66666666666669 -> "266.666666666667"   0.00001 -> "1E-5"   1e15 -> "1E15"
// Text to whole number (TextToWholeNumber), 32-bit signed:
//   "5" -> 5   " 3" -> 3   "012" -> 12   "$1F" "0x1f" "x1F" -> 31   "$FFFFFFFF" -> -1
//   "3 "  "-$5"  "2147483648"  "2.0"  "" -> ConversionError
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "extended.h"

namespace leontief {

// A text that is not a number of the asked kind. what() is the user-facing message,
// "'<text>' is not a valid floating point value" or "'<text>' is not a valid integer value".
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr char kDefaultDecimalSeparator = '.';

// The extended value nearest to the decimal number the text writes, ties to even. Fails when
// the text is no number text or its value is beyond the extended range; a value below half the
// smallest subnormal reads as zero.
Extended TextToReal(std::string_view text, char decimalSeparator);
// The double that TextToReal's value is stored as, for the texts that it reads without its
// big-number route: a zero, or at most 19 significant digits scaled by a power of ten up to 10^27
// either way (never beyond a double's range). False for every other text, which TextToReal then
// reads or refuses. It throws nothing, so that a reader of many cells pays for no exception
// handling on the common ones.
bool TextToDoubleQuickly(std::string_view text, char decimalSeparator, double& stored) noexcept;

// The general number format with 15 significant digits: fixed notation for rounded magnitudes
// from 0.0001 to below 10^15, otherwise d.dddE[-]x. Zero of either sign is "0".
std::string RealToText(double value, char decimalSeparator);
// The same text, into formed, whose room is kept: formed in that room, which the first text
// takes to 32 characters (one allocation), and no allocation after.
void RealToText(double value, char decimalSeparator, std::string& formed);
// The same text by the exact big-number route alone, which RealToText falls back to where its
// quick route is not certain: the reference that the tests and the benchmark hold it against.
void RealToTextExactly(double value, char decimalSeparator, std::string& formed);

// Decimal (optional sign) or hexadecimal ('$', 'x', 'X', "0x", "0X"; no sign) whole number.
std::int32_t TextToWholeNumber(std::string_view text);

} // namespace leontief
