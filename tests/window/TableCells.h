// Filling a grid of the table window from a table written row by row.
#pragma once

#include "platform/StringGrid.h"

#include <string>
#include <vector>

// Writes rows[row][column] into the cell (column, row), as the window's own code writes cells.
void FillCells(platform::TStringGrid& grid, const std::vector<std::vector<std::string>>& rows);
