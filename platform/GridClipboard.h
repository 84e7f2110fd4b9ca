// Blocks of cells as the clipboard carries them between tables and spreadsheets: one line per
// row, the row's cells separated by TAB.
//   {{"0.2", "0.3"}, {"0.1", "0.4"}} <-> "0.2\t0.3\n0.1\t0.4\n"
// Reading takes "\n", "\r\n" and "\r" alone as line ends (spreadsheets and systems write each
// of them), and a block with or without a last line end.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using CellBlock = std::vector<std::vector<std::string>>; // [row][column]

std::string CellBlockToText(const CellBlock& block);

// The cells of columns left..right in rows top..bottom as the clipboard carries them, each cell's
// text given by text(column, row): what every grid copies of its selection.
template <class CellText>
std::string CellRangeToText(int left, int top, int right, int bottom, const CellText& text) {
    CellBlock block;
    for (int row = top; row <= bottom; ++row) {
        block.emplace_back();
        for (int column = left; column <= right; ++column) {
            block.back().push_back(text(column, row));
        }
    }
    return CellBlockToText(block);
}

// Where the line that begins at `begin` ends, and where the next one begins (the text's size
// when none does), for any text of char or char16_t-like characters.
struct LineBounds {
    std::size_t end;
    std::size_t next;
};
template <class Text> LineBounds LineAt(const Text& text, std::size_t begin) {
    const auto size = static_cast<std::size_t>(text.size());
    for (std::size_t at = begin; at < size; ++at) {
        if (text[at] == u'\n') {
            return {at, at + 1};
        }
        if (text[at] == u'\r') {
            return {at, at + 1 < size && text[at + 1] == u'\n' ? at + 2 : at + 1};
        }
    }
    return {size, size};
}

// Reads at most the first `rows` rows and, of each, the first `columns` cells; the rest of the
// text is only scanned for its line ends, so a huge text costs no more memory than the cells
// kept. With limits 2 and 1, "a\tb\nc\nd\n" reads as {{"a"}, {"c"}}.
CellBlock CellBlockFromText(std::string_view text,
                            std::size_t rows = std::numeric_limits<std::size_t>::max(),
                            std::size_t columns = std::numeric_limits<std::size_t>::max());

} // namespace platform
