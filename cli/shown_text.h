// Texts from the input or the command line as messages show them: nothing in them can garble
// the terminal, and a cell of a megabyte does not fill it.
#pragma once

#include <string>

namespace leontief::cli {

// Control characters, DEL and bytes above 127 as \xNN.
std::string ShownBytes(const std::string& text);

// A cell's text for a message: control characters and DEL as \xNN, letters kept, cut to
// kExcerptLength characters with "…" after the cut.
constexpr std::size_t kExcerptLength = 40;
std::string CellExcerpt(const std::string& text);

} // namespace leontief::cli
