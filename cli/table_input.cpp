#include "table_input.h"

#include <algorithm>
#include <utility>

namespace leontief::cli {

namespace {

void AddCells(Table& table, const std::string& line) {
    std::vector<std::string> cells;
    const auto fields = static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1;
    cells.reserve(std::min(fields, static_cast<std::size_t>(kKeptColumns)));
    std::size_t begin = 0;
    for (int column = 0;; ++column) {
        const std::size_t tab = line.find('\t', begin);
        const std::size_t length = tab == std::string::npos ? tab : tab - begin;
        if (column < kKeptColumns) {
            cells.push_back(line.substr(begin, length));
        } else if (tab == std::string::npos ? begin < line.size() : length != 0) {
            table.AddRow(std::move(cells), column, line.substr(begin, length));
            return;
        }
        if (tab == std::string::npos) {
            break;
        }
        begin = tab + 1;
    }
    table.AddRow(std::move(cells));
}

} // namespace

std::string Table::Cell(int column, int row) const {
    if (row < 0 || column < 0) {
        return {};
    }
    const std::size_t r = static_cast<std::size_t>(row + firstRow_);
    const std::size_t c = static_cast<std::size_t>(column + firstColumn_);
    if (r >= rows_.size()) {
        return {};
    }
    return c < rows_[r].size() ? rows_[r][c] : std::string();
}

void Table::ReserveRows(int rows) {
    const auto kept = static_cast<std::size_t>(std::clamp(rows, 0, kKeptRows));
    rows_.reserve(kept);
    beyond_.reserve(kept);
}

void Table::AddRow(std::vector<std::string> cells, int beyondColumn, std::string beyond) {
    if (rowCount_ < kKeptRows) {
        rows_.push_back(std::move(cells));
        beyond_.push_back({beyondColumn, rowCount_, std::move(beyond)});
    }
    ++rowCount_;
}

std::optional<CellAt> Table::FirstCellBeyond(int columns, int rows) const {
    for (int row = 0; row < rows; ++row) {
        const std::size_t r = static_cast<std::size_t>(row + firstRow_);
        if (r >= rows_.size()) {
            break;
        }
        const std::vector<std::string>& cells = rows_[r];
        for (std::size_t c = static_cast<std::size_t>(columns + firstColumn_); c < cells.size();
             ++c) {
            if (!cells[c].empty()) {
                return CellAt{static_cast<int>(c) - firstColumn_, row, cells[c]};
            }
        }
        if (beyond_[r].column >= 0) {
            return CellAt{beyond_[r].column - firstColumn_, row, beyond_[r].text};
        }
    }
    return std::nullopt;
}

void Table::SetHeader(bool headerRow, bool nameColumn) {
    firstRow_ = headerRow ? 1 : 0;
    firstColumn_ = nameColumn ? 1 : 0;
    names_.clear();
    if (nameColumn) {
        for (std::size_t r = static_cast<std::size_t>(firstRow_); r < rows_.size(); ++r) {
            names_.push_back(rows_[r].empty() ? std::string() : rows_[r][0]);
        }
    } else if (headerRow && !rows_.empty()) {
        // Beyond the n names stands the title of the final product, which no sector takes.
        names_ = rows_[0];
    }
}

bool TabTableReader::Next(Table& table) {
    table = Table();
    table.ReserveRows(lastRows_);
    bool any = false;
    while (lines_.Next(line_)) {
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
    }
    return any;
}

} // namespace leontief::cli
