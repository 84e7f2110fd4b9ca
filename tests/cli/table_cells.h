// What the table tests compare: a table's cells as rows of texts.
#pragma once

#include <string>
#include <vector>

#include "table_input.h"

namespace leontief::cli {

using Rows = std::vector<std::vector<std::string>>;

// Every row of the table, each up to its last non-empty cell within the first few columns.
inline Rows CellsOf(const Table& table) {
    constexpr int kColumnsLookedAt = 8;
    Rows rows;
    for (int row = 0; row < table.RowCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < kColumnsLookedAt; ++column) {
            cells.emplace_back(table.Cell(column, row));
        }
        while (!cells.empty() && cells.back().empty()) {
            cells.pop_back();
        }
        rows.push_back(cells);
    }
    return rows;
}

} // namespace leontief::cli
