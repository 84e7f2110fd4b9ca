#include "table_input.h"

#include <utility>

namespace leontief::cli {

namespace {

std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t begin = 0;
    while (static_cast<int>(cells.size()) < kKeptColumns) {
        const std::size_t tab = line.find('\t', begin);
        cells.push_back(line.substr(begin, tab == std::string::npos ? tab : tab - begin));
        if (tab == std::string::npos) {
            break;
        }
        begin = tab + 1;
    }
    return cells;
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

void Table::AddRow(std::vector<std::string> cells) {
    if (rowCount_ < kKeptRows) {
        rows_.push_back(std::move(cells));
    }
    ++rowCount_;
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
    std::string line;
    bool any = false;
    while (lines_.Next(line)) {
        if (line.empty()) {
            if (any) {
                return true;
            }
            continue;
        }
        table.AddRow(SplitCells(line));
        any = true;
    }
    return any;
}

} // namespace leontief::cli
