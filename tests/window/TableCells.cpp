/*
 * Passes the column first, as SetCells expects; rows may differ in length, and cells past a row's
 * end stay untouched.
 */
#include "TableCells.h"

void FillCells(platform::TStringGrid& grid, const std::vector<std::vector<std::string>>& rows) {
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const auto& cells = rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
            grid.SetCells(column, row, cells[static_cast<std::size_t>(column)]);
        }
    }
}
