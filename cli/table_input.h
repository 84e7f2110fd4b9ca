// Reading the input table of leontief-calc from a text stream.
//
// One line is one row; the cells of a row are separated by TAB, and everything else, blanks
// included, belongs to the cell. A CR right before the LF (or at the very end) is dropped, so
// files written on Windows read the same. A last line without LF still counts as a row.
#pragma once

#include <cstddef>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace leontief::cli {

struct InputLimits {
    std::size_t maxLineBytes = std::size_t{1} << 20;   // not counting the LF and a dropped CR
    std::size_t maxInputBytes = std::size_t{64} << 20; // everything read, line ends included
};

// The input is beyond one of the limits; what() says which, for the user.
class InputTooLarge : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Table {
public:
    // The number of lines read, also of those whose cells are not kept.
    int RowCount() const { return rowCount_; }

    // The text of cell (column, row); empty for a cell the input does not give.
    std::string Cell(int column, int row) const;

private:
    friend Table ReadTable(std::istream& in, const InputLimits& limits);
    int rowCount_ = 0;
    std::vector<std::vector<std::string>> rows_;
};

// No calculation reads beyond these, so a huge input of many short lines or of many cells
// costs no more memory than its text: later rows are only counted, later cells dropped.
constexpr int kKeptRows = 255;
constexpr int kKeptColumns = kKeptRows + 1;

// Reads to the end of the stream. Throws InputTooLarge as soon as a limit is passed, without
// reading further.
Table ReadTable(std::istream& in, const InputLimits& limits = {});

} // namespace leontief::cli
