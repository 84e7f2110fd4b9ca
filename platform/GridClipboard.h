// Blocks of cells as the clipboard carries them between tables and spreadsheets: one line per
// row, the row's cells separated by TAB.
//   {{"0.2", "0.3"}, {"0.1", "0.4"}} <-> "0.2\t0.3\n0.1\t0.4\n"
// Reading takes "\n" and "\r\n" line ends and a block with or without a last line end.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using CellBlock = std::vector<std::vector<std::string>>; // [row][column]

std::string CellBlockToText(const CellBlock& block);

// Reads at most the first `rows` rows and, of each, the first `columns` cells; the rest of the
// text is only scanned for its line ends, so a huge text costs no more memory than the cells
// kept. With limits 2 and 1, "a\tb\nc\nd\n" reads as {{"a"}, {"c"}}.
CellBlock CellBlockFromText(std::string_view text,
                            std::size_t rows = std::numeric_limits<std::size_t>::max(),
                            std::size_t columns = std::numeric_limits<std::size_t>::max());

} // namespace platform
