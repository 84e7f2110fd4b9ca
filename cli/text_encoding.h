// The two encodings of leontief-calc's input: UTF-8 and Windows-1251, which Russian spreadsheets
// write their CSV in.
#pragma once

#include <string>

namespace leontief::cli {

inline constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

bool IsAscii(const std::string& text);

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence (overlong
// forms, surrogates and values beyond U+10FFFF are not), npos when there is none.
std::size_t InvalidUtf8At(const std::string& text);

// Windows-1251 to UTF-8. Its one unassigned byte, 0x98, is the offset returned through
// unassigned (npos when there is none) and left out of the result.
std::string Cp1251ToUtf8(const std::string& text, std::size_t& unassigned);

// Two upper-case hexadecimal digits.
std::string Hex(char byte);

} // namespace leontief::cli
