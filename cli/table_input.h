// The tables of leontief-calc's input.
//
// The input holds one table or several, separated by empty lines; empty lines before the first
// table and after the last one are ignored. In a table one line is one row; with TAB input the
// cells of a row are separated by TAB, and everything else, blanks included, belongs to the cell.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "line_reader.h"

namespace leontief::cli {

// A cell of the table as messages name it: row and column counted from 0 among the data cells.
struct CellAt {
    int column = 0;
    int row = 0;
    std::string text;
};

// No calculation reads beyond these, so a huge input of many short lines or of many cells
// costs no more memory than its text: later rows are only counted, later cells dropped. One row
// and one column more hold a header and names.
constexpr int kKeptRows = 255 + 1;
constexpr int kKeptColumns = 255 + 2;

// A kept row's cells, as they came.
class RowCells {
public:
    RowCells(const std::string* begin, std::size_t size) : begin_(begin), size_(size) {}
    const std::string* begin() const { return begin_; }
    const std::string* end() const { return begin_ + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const std::string& operator[](std::size_t c) const { return begin_[c]; }

private:
    const std::string* begin_;
    std::size_t size_;
};

class Table {
public:
    // The number of rows read, also of those whose cells are not kept.
    int RowCount() const { return rowCount_ - firstRow_; }

    // The text of cell (column, row); empty for a cell the input does not give. A view of the
    // table's own text, valid until the table changes.
    std::string_view Cell(int column, int row) const;

    // The sector names the table gives, in a header row or a first column; empty without them.
    const std::vector<std::string>& Names() const { return names_; }

    // Empties the table to be read again, keeping its room.
    void Clear();

    // Room for rows rows of cells cells in all, so that a table read row by row need not grow
    // its storage.
    void Reserve(int rows, std::size_t cells);

    // A row of cells, counted and kept while there is room. beyond: the first non-empty cell
    // after the kept ones, its column counted from 0 in the row as it came; -1 when none.
    void AddRow(std::vector<std::string> cells, int beyondColumn = -1, std::string beyond = {});

    // The same a cell at a time: AddCell for each kept cell of the row, then EndRow.
    void AddCell(std::string_view text);
    void EndRow(int beyondColumn = -1, std::string_view beyond = {});

    // The first non-empty cell of rows 0 to rows - 1 to the right of column columns - 1: a table
    // of n sectors ends with its final-product column, column n.
    std::optional<CellAt> FirstCellBeyond(int columns, int rows) const;

    // The first row, the first column or both hold no data but a header and names: they are left
    // out of the cells, and the names are kept.
    void SetHeader(bool headerRow, bool nameColumn);

    bool HasHeaderRow() const { return firstRow_ > 0; }
    bool HasNameColumn() const { return firstColumn_ > 0; }

    // The kept rows' cells as they came, header and names included.
    std::size_t KeptRows() const { return rows_.size(); }
    RowCells Row(std::size_t r) const { return {cells_.data() + rows_[r].first, rows_[r].size}; }
    std::size_t KeptCells() const { return cells_.size(); }

private:
    // The cells of all kept rows lie one after another in cells_: one allocation a table, not
    // one a row.
    struct KeptRow {
        std::size_t first = 0, size = 0;
        CellAt beyond; // column -1 for none
    };
    bool Keeps() const { return rowCount_ < kKeptRows; }

    int rowCount_ = 0;
    int firstRow_ = 0, firstColumn_ = 0;
    std::vector<std::string> cells_;
    std::vector<KeptRow> rows_;
    std::vector<std::string> names_;
};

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
    // The previous table's, which the next one is likely to have too.
    int lastRows_ = 0;
    std::size_t lastCells_ = 0;
};

} // namespace leontief::cli
