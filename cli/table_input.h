// The tables of leontief-calc's input.
//
// The input holds one table or several, separated by empty lines; empty lines before the first
// table and after the last one are ignored. In a table one line is one row; with TAB input the
// cells of a row are separated by TAB, and everything else, blanks included, belongs to the cell.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "line_reader.h"

namespace leontief::cli {

// A cell of the table as messages name it: row and column counted from 0 among the data cells.
struct CellAt {
    int column = 0;
    int row = 0;
    std::string text;
};

class Table {
public:
    // The number of rows read, also of those whose cells are not kept.
    int RowCount() const { return rowCount_ - firstRow_; }

    // The text of cell (column, row); empty for a cell the input does not give.
    std::string Cell(int column, int row) const;

    // The sector names the table gives, in a header row or a first column; empty without them.
    const std::vector<std::string>& Names() const { return names_; }

    // Room for rows rows, so that a table read row by row need not grow its storage.
    void ReserveRows(int rows);

    // A row of cells, counted and kept while there is room. beyond: the first non-empty cell
    // after the kept ones, its column counted from 0 in the row as it came; -1 when none.
    void AddRow(std::vector<std::string> cells, int beyondColumn = -1, std::string beyond = {});

    // The first non-empty cell of rows 0 to rows - 1 to the right of column columns - 1: a table
    // of n sectors ends with its final-product column, column n.
    std::optional<CellAt> FirstCellBeyond(int columns, int rows) const;

    // The first row, the first column or both hold no data but a header and names: they are left
    // out of the cells, and the names are kept.
    void SetHeader(bool headerRow, bool nameColumn);

    bool HasHeaderRow() const { return firstRow_ > 0; }
    bool HasNameColumn() const { return firstColumn_ > 0; }

    // The cells as they came, header and names included.
    const std::vector<std::vector<std::string>>& Rows() const { return rows_; }

private:
    int rowCount_ = 0;
    int firstRow_ = 0, firstColumn_ = 0;
    std::vector<std::vector<std::string>> rows_;
    std::vector<CellAt> beyond_; // per kept row; column -1 for none
    std::vector<std::string> names_;
};

// No calculation reads beyond these, so a huge input of many short lines or of many cells
// costs no more memory than its text: later rows are only counted, later cells dropped. One row
// and one column more hold a header and names.
constexpr int kKeptRows = 255 + 1;
constexpr int kKeptColumns = 255 + 2;

class TableReader {
public:
    virtual ~TableReader() = default;
    // The next table; false when the input holds no more. Throws InputTooLarge and ReadFailure.
    virtual bool Next(Table& table) = 0;
    // The decimal separator the input shows, once a table has been read; none when only the
    // command line can give it.
    virtual std::optional<char> DecimalSeparator() const { return std::nullopt; }
    // The input has ended with the table Next gave last.
    virtual bool AtEnd() const = 0;
    // The input held a byte-order mark.
    virtual bool HadByteOrderMark() const = 0;
};

// Tables of TAB-separated cells.
class TabTableReader final : public TableReader {
public:
    TabTableReader(ByteSource& source, const InputLimits& limits = {},
                   Encoding encoding = Encoding::kFound)
        : lines_(source, limits, encoding) {}
    bool Next(Table& table) override;
    bool AtEnd() const override { return lines_.AtEnd(); }
    bool HadByteOrderMark() const override { return lines_.HadByteOrderMark(); }

private:
    LineReader lines_;
    std::string line_; // kept, with its room, from line to line
    int lastRows_ = 0; // the previous table's, which the next one is likely to have too
};

} // namespace leontief::cli
