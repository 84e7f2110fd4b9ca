// A string grid: cells of text addressed (column, row) from 0, with no border, no fixed rows or
// columns, no headers and one-pixel grid lines.
//
// - Texts are kept apart from the counts: a cell outside ColCount x RowCount gives the text
//   last stored there, "" when none ever was.
// - Column widths and row heights are plain pixels of the cell alone; each column and row takes
//   one more pixel for its grid line (a 64 x 24 cell needs 65 x 25).
// - Each cell's text is drawn left-aligned 2 pixels in from the cell's left and top edges, in
//   one line. A text that does not fit ends in "…" inside the cell and shows whole as the
//   cell's tooltip; Cells, copying and screen readers always give the whole text.
// - Selection (-1, -1, -1, -1) means no selected cell and no focus mark. It stays so, also when
//   the counts change, until the user clicks a cell or moves into the grid with the arrow keys.
// - The arrow keys move the current cell by one, kept inside the grid; Home and End move it to
//   the row's first and last cell, with Ctrl to the grid's; into a grid with no current cell,
//   any of them moves onto cell (0, 0). With range selection Shift extends the block.
// - With editing on, typing, F2 and a double click open the in-place editor, whose text the
//   cell takes over at every keystroke. It takes texts of any length, and opening and leaving
//   it without typing leaves the cell as it was.
#pragma once

#include "platform/Control.h"

#include <string>

namespace platform {

struct TGridRect {
    int Left = -1;
    int Top = -1;
    int Right = -1;
    int Bottom = -1;

    friend bool operator==(const TGridRect& a, const TGridRect& b) {
        return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
    }
};

enum class TScrollStyle { None, Both }; // Both: each bar shown only when the cells do not fit

class TStringGrid : public TControl {
public:
    explicit TStringGrid(TWinControl& parent);

    std::string Cells(int column, int row) const;
    void SetCells(int column, int row, const std::string& text);

    int ColCount() const;
    void SetColCount(int count);
    int RowCount() const;
    void SetRowCount(int count);
    // Every column or row, present and later ones.
    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);
    int ColWidths(int column) const;
    int RowHeights(int row) const;

    void SetEditing(bool editing);
    void SetRangeSelect(bool rangeSelect);
    void SetScrollBars(TScrollStyle scrollBars);
    void SetTabStop(bool tabStop);
    // The grids whose cells name this grid's rows and columns to screen readers, which read a
    // cell with the names of its row and column: row r is named by the text of cell (0, r) of
    // rowHeads, column c by cell (c, 0) of columnHeads; a row or column beyond the head grid's
    // counts has no name. Null for none.
    void SetHeads(const TStringGrid* rowHeads, const TStringGrid* columnHeads);

    TGridRect Selection() const;
    void SetSelection(const TGridRect& selection);
};

} // namespace platform
