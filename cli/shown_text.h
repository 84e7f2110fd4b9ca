// Texts from the input or the command line as messages show them: nothing in them can garble
// the terminal, and a cell of a megabyte does not fill it.
#pragma once

#include <string>

namespace leontief::cli {

// The C0 control characters and DEL: what no text shown or read may hold as it stands.
constexpr bool IsControlCharacter(unsigned char c) {
    return c < 32 || c == 127;
}

// Control characters, DEL and bytes above 127 as \xNN.
std::string ShownBytes(const std::string& text);

// A cell's text for a message: control characters and DEL as \xNN, letters kept, cut to
// kExcerptLength characters with "…" after the cut.
constexpr std::size_t kExcerptLength = 40;
std::string CellExcerpt(const std::string& text);

} // namespace leontief::cli
