// Blocks of cells as the clipboard carries them between tables and spreadsheets: one line per
// row, the row's cells separated by TAB.
//   {{"0.2", "0.3"}, {"0.1", "0.4"}} <-> "0.2\t0.3\n0.1\t0.4\n"
// Reading takes "\n" and "\r\n" line ends and a block with or without a last line end.
#pragma once

#include <string>
#include <vector>

namespace platform {

using CellBlock = std::vector<std::vector<std::string>>; // [row][column]

std::string CellBlockToText(const CellBlock& block);
CellBlock CellBlockFromText(const std::string& text);

} // namespace platform
