/*
 * Turns TAB-separated lines into tables whose kept cells lie in one flat vector, each row
 * remembering its start and length. The reader clears a table, appends a line's cells and closes
 * the row, until an empty line or the end of input. A header row or name column is never moved
 * out: two offsets shift later lookups past it.
 */
#include "table_input.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace leontief::cli {

namespace {

// Empty cells past the kept columns are skipped; the first non-empty one ends the scan, since one
// is enough to report. A trailing TAB yields a final empty cell: "a", TAB gives two cells.
void AddCells(Table& table, const std::string& line) {
    std::size_t begin = 0;
    for (int column = 0;; ++column) {
        const std::size_t tab = line.find('\t', begin);
        const std::size_t length = tab == std::string::npos ? line.size() - begin : tab - begin;
        const std::string_view cell(line.data() + begin, length);
        if (column < kKeptColumns) {
            table.AddCell(cell);
        } else if (!cell.empty()) {
            table.EndRow(column, cell);
            return;
        }
        if (tab == std::string::npos) {
            break;
        }
        begin = tab + 1;
    }
    table.EndRow();
}

} // namespace

std::string_view Table::Cell(int column, int row) const {
    // Checked before the offsets are added: with a header row, row -1 would otherwise become
    // stored row 0, the header.
    if (row < 0 || column < 0) {
        return {};
    }
    const std::size_t r = static_cast<std::size_t>(row + firstRow_);
    const std::size_t c = static_cast<std::size_t>(column + firstColumn_);
    if (r >= rows_.size()) {
        return {};
    }
    const RowCells cells = Row(r);
    return c < cells.size() ? std::string_view(cells[c]) : std::string_view();
}

void Table::Clear() {
    rowCount_ = 0;
    firstRow_ = firstColumn_ = 0;
    cells_.clear();
    rows_.clear();
    names_.clear();
}

void Table::Reserve(int rows, std::size_t cells) {
    const auto kept = static_cast<std::size_t>(std::clamp(rows, 0, kKeptRows));
    rows_.reserve(kept);
    cells_.reserve(cells);
}

void Table::AddRow(std::vector<std::string> cells, int beyondColumn, std::string beyond) {
    for (std::string& cell : cells) {
        if (Keeps()) {
            cells_.push_back(std::move(cell));
        }
    }
    EndRow(beyondColumn, beyond);
}

void Table::AddCell(std::string_view text) {
    // The row count changes only in EndRow, so a row's cells and its record are kept or dropped
    // together.
    if (Keeps()) {
        cells_.emplace_back(text);
    }
}

void Table::EndRow(int beyondColumn, std::string_view beyond) {
    if (Keeps()) {
        // The row owns whatever was appended since the previous one ended: after a row of 3 cells,
        // 2 more give first 3, size 5 - 3 = 2.
        const std::size_t first = rows_.empty() ? 0 : rows_.back().first + rows_.back().size;
        rows_.push_back(
            {first, cells_.size() - first, CellAt{beyondColumn, rowCount_, std::string(beyond)}});
    }
    ++rowCount_;
}

std::optional<CellAt> Table::FirstCellBeyond(int columns, int rows) const {
    for (int row = 0; row < rows; ++row) {
        const std::size_t r = static_cast<std::size_t>(row + firstRow_);
        if (r >= rows_.size()) {
            break;
        }
        const RowCells cells = Row(r);
        // With a name column, columns = 4 starts at stored cell 5, which is reported as column 4
        // again.
        for (std::size_t c = static_cast<std::size_t>(columns + firstColumn_); c < cells.size();
             ++c) {
            if (!cells[c].empty()) {
                return CellAt{static_cast<int>(c) - firstColumn_, row, cells[c]};
            }
        }
        // Looked at last, as it lies right of every kept cell; -1 is tested before the offset is
        // subtracted.
        const CellAt& beyond = rows_[r].beyond;
        if (beyond.column >= 0) {
            return CellAt{beyond.column - firstColumn_, row, beyond.text};
        }
    }
    return std::nullopt;
}

void Table::SetHeader(bool headerRow, bool nameColumn) {
    firstRow_ = headerRow ? 1 : 0;
    firstColumn_ = nameColumn ? 1 : 0;
    names_.clear();
    if (nameColumn) {
        // Starting at firstRow_ leaves the corner cell out of the names.
        for (std::size_t r = static_cast<std::size_t>(firstRow_); r < rows_.size(); ++r) {
            const RowCells cells = Row(r);
            names_.push_back(cells.empty() ? std::string() : cells[0]);
        }
    } else if (headerRow && !rows_.empty()) {
        // Beyond the n names stands the title of the final product, which no sector takes.
        const RowCells header = Row(0);
        names_.assign(header.begin(), header.end());
    }
}

bool TabTableReader::Next(Table& table) {
    table.Clear();
    table.Reserve(lastRows_, lastCells_);
    bool any = false;
    while (lines_.Next(line_)) {
        // A line of TABs alone is not empty and counts as a row.
        if (line_.empty()) {
            if (any) {
                break;
            }
            continue;
        }
        AddCells(table, line_);
        any = true;
    }
    if (any) {
        lines_.TableEnded();
        lastRows_ = table.RowCount();
        lastCells_ = table.KeptCells();
    }
    return any;
}

} // namespace leontief::cli
