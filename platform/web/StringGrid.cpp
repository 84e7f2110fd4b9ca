/*
 * Keeps a string grid's texts, sizes and selection in memory and mirrors each change to the DOM
 * element that draws them. The page's messages arrive in one handler, which turns presses, drags
 * and keys into a new selection, and edits and pastes into new texts. The public methods of the
 * control work on that same state, so reading a cell or the selection back never asks the page. A
 * change of counts or sizes lays the whole grid out again, while a change of one text sends just
 * that cell.
 */
#include "platform/StringGrid.h"

#include "GridClipboard.h"
#include "WebImpl.h"

#include <algorithm>
#include <map>
#include <utility>

namespace platform {

namespace {

constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;

// Column and row count from 0; the default of -1 in both stands for no cell.
struct Cell {
    int column = -1;
    int row = -1;
    bool Valid() const { return column >= 0 && row >= 0; }
};

} // namespace

// The web side of a string grid: the texts, counts and selection live here; the page draws
// the cells of the counts and posts the presses, keys, edits and pastes.
class GridImpl : public ControlImpl, public MessageTarget {
public:
    explicit GridImpl(int parent) : ControlImpl(page::CreateGrid(parent)) { Listen(id, *this); }

    // The numbers depend on the kind: a press brings column, row, shift and click count, a key
    // brings shift, control and whether it is printable.
    void Handle(const page::Message& message) override {
        if (message.kind == "press") {
            Press({message.a[0], message.a[1]}, message.a[2] != 0, message.a[3]);
        } else if (message.kind == "drag") {
            // The anchor stays where the press put it and the cell under the drag becomes current,
            // so a drag back past the anchor works too.
            if (rangeSelect && current.Valid()) {
                Select(anchor, {message.a[0], message.a[1]});
            }
        } else if (message.kind == "key") {
            Key(message.text, message.a[0] != 0, message.a[1] != 0, message.a[2] != 0);
        } else if (message.kind == "edit") {
            SetText(message.a[0], message.a[1], message.text);
        } else if (message.kind == "paste") {
            Paste(message.text);
        }
    }

    // Returns a reference, so the empty text must be static to outlive the call. Looking up with
    // find adds no entry for a cell that was never set.
    const std::string& Text(int column, int row) const {
        static const std::string kNone;
        const auto found = texts.find({column, row});
        return found == texts.end() ? kNone : found->second;
    }

    void SetText(int column, int row, const std::string& text) {
        texts[{column, row}] = text;
        page::GridCell(id, column, row, text);
    }

    // Texts of cells beyond the counts stay in the map unsent, so a grid made smaller and then
    // larger again shows them once more.
    void Lay() {
        page::GridLayout(id, columns, rows, colWidth, rowHeight);
        for (const auto& [cell, text] : texts) {
            if (cell.first < columns && cell.second < rows) {
                page::GridCell(id, cell.first, cell.second, text);
            }
        }
        // With column 4 current, a change to 4 columns leaves 0 to 3, so the selection is dropped.
        if (current.Valid() && (current.column >= columns || current.row >= rows)) {
            Clear();
        }
        ShowSelection();
    }

    // Changes the state here alone; the caller must run ShowSelection afterwards for the page to
    // follow.
    void Clear() {
        anchor = current = {};
        selection = {};
    }

    // The corners may come in either order: from column 3, row 1 to column 1, row 2 gives Left 1,
    // Top 1, Right 3, Bottom 2, with column 1, row 2 current.
    void Select(Cell from, Cell to) {
        anchor = from;
        current = to;
        selection = {std::min(from.column, to.column), std::min(from.row, to.row),
                     std::max(from.column, to.column), std::max(from.row, to.row)};
        ShowSelection();
    }

    void ShowSelection() {
        page::GridSelection(id, selection.Left, selection.Top, selection.Right, selection.Bottom,
                            current.column, current.row);
    }

    void Press(Cell cell, bool shift, int clicks) {
        // The first press of a double click has made the cell current, so the second finds it so
        // and opens the editor.
        if (clicks >= 2 && editing && cell.column == current.column && cell.row == current.row) {
            page::OpenEditor(id, cell.column, cell.row, Text(cell.column, cell.row), true);
            return;
        }
        Select(shift && rangeSelect && current.Valid() ? anchor : cell, cell);
    }

    void Key(const std::string& key, bool shift, bool control, bool printable) {
        // Tested before the printable keys, since C with control must copy and not overwrite the
        // cell.
        if (control && (key == "c" || key == "C")) {
            Copy();
            return;
        }
        if (printable) {
            if (editing && current.Valid()) {
                // The typed key replaces the old text at once, and the editor opens on it without
                // selecting it, so typing can go on after it.
                SetText(current.column, current.row, key);
                page::OpenEditor(id, current.column, current.row, key, false);
            }
            return;
        }
        if (key == "F2") {
            if (editing && current.Valid()) {
                page::OpenEditor(id, current.column, current.row, Text(current.column, current.row),
                                 true);
            }
            return;
        }
        Move(key, shift, control);
    }

    // The arrow keys move the current cell; into a grid with none, they start at the first.
    void Move(const std::string& key, bool shift, bool control) {
        // Without this, the last column or row, count minus 1, would be -1.
        if (columns <= 0 || rows <= 0) {
            return;
        }
        Cell to = current.Valid() ? current : Cell{0, 0};
        if (current.Valid()) {
            if (key == "ArrowLeft") {
                to.column = std::max(to.column - 1, 0);
            } else if (key == "ArrowRight") {
                to.column = std::min(to.column + 1, columns - 1);
            } else if (key == "ArrowUp") {
                to.row = std::max(to.row - 1, 0);
            } else if (key == "ArrowDown") {
                to.row = std::min(to.row + 1, rows - 1);
            } else if (key == "Home") {
                to = control ? Cell{0, 0} : Cell{0, to.row};
            } else if (key == "End") {
                // In a grid of 5 by 5 with column 1, row 2 current, End goes to column 4, row 2,
                // and with control to column 4, row 4.
                to = control ? Cell{columns - 1, rows - 1} : Cell{columns - 1, to.row};
            } else if (key == "PageUp") {
                to.row = 0;
            } else if (key == "PageDown") {
                to.row = rows - 1;
            }
        }
        // With shift the range grows or shrinks from the old anchor; otherwise the target becomes
        // anchor and current cell in one.
        Select(shift && rangeSelect && current.Valid() ? anchor : to, to);
    }

    void Copy() {
        TGridRect cells = selection;
        if (cells.Left < 0) {
            return;
        }
        page::CopyText(CellRangeToText(cells.Left, cells.Top, cells.Right, cells.Bottom,
                                       [this](int column, int row) { return Text(column, row); }));
    }

    // Only the rows and cells that land in the grid are taken.
    void Paste(const std::string& text) {
        if (!editing) {
            return;
        }
        const Cell first = current.Valid() ? current : Cell{0, 0};
        // With column 3, row 4 current in a grid of 5 by 5, at most 1 row and 2 columns are taken.
        // The lower bound of 0 keeps a negative difference from turning into a huge unsigned size.
        const CellBlock block =
            CellBlockFromText(text, static_cast<std::size_t>(std::max(rows - first.row, 0)),
                              static_cast<std::size_t>(std::max(columns - first.column, 0)));
        for (std::size_t i = 0; i < block.size(); ++i) {
            for (std::size_t j = 0; j < block[i].size(); ++j) {
                SetText(first.column + static_cast<int>(j), first.row + static_cast<int>(i),
                        block[i][j]);
            }
        }
    }

    // Keyed by column, then row; a cell without an entry reads as empty.
    std::map<std::pair<int, int>, std::string> texts;
    int columns = 5;
    int rows = 5;
    int colWidth = kDefaultColWidth;
    int rowHeight = kDefaultRowHeight;
    bool editing = false;
    bool rangeSelect = true;
    Cell anchor;
    Cell current;
    TGridRect selection;
};

namespace {

GridImpl& Grid(const TStringGrid& grid) {
    return ImplOf<GridImpl>(grid);
}

} // namespace

TStringGrid::TStringGrid(TWinControl& parent)
    : TControl(std::make_unique<GridImpl>(parent.Container().id)) {
    Grid(*this).Lay();
    SetEditing(false);
    SetScrollBars(TScrollStyle::Both);
    SetColor(clWindow);
}

std::string TStringGrid::Cells(int column, int row) const {
    return Grid(*this).Text(column, row);
}

void TStringGrid::SetCells(int column, int row, const std::string& text) {
    Grid(*this).SetText(column, row, text);
}

int TStringGrid::ColCount() const {
    return Grid(*this).columns;
}

void TStringGrid::SetColCount(int count) {
    Grid(*this).columns = std::max(count, 0);
    Grid(*this).Lay();
}

int TStringGrid::RowCount() const {
    return Grid(*this).rows;
}

void TStringGrid::SetRowCount(int count) {
    Grid(*this).rows = std::max(count, 0);
    Grid(*this).Lay();
}

void TStringGrid::SetDefaultColWidth(int width) {
    Grid(*this).colWidth = std::max(width, 0);
    Grid(*this).Lay();
}

void TStringGrid::SetDefaultRowHeight(int height) {
    Grid(*this).rowHeight = std::max(height, 0);
    Grid(*this).Lay();
}

int TStringGrid::ColWidths(int) const {
    return Grid(*this).colWidth;
}

int TStringGrid::RowHeights(int) const {
    return Grid(*this).rowHeight;
}

// Governs what the user can do by double click, typing, F2 and paste; SetCells writes either way.
void TStringGrid::SetEditing(bool editing) {
    Grid(*this).editing = editing;
    page::SetAttribute(Impl().id, "aria-readonly", editing ? "false" : "true");
}

void TStringGrid::SetRangeSelect(bool rangeSelect) {
    Grid(*this).rangeSelect = rangeSelect;
    page::SetAttribute(Impl().id, "aria-multiselectable", rangeSelect ? "true" : "false");
}

void TStringGrid::SetScrollBars(TScrollStyle scrollBars) {
    page::SetStyle(Impl().id, "overflow", scrollBars == TScrollStyle::None ? "hidden" : "auto");
}

void TStringGrid::SetHeads(const TStringGrid* rowHeads, const TStringGrid* columnHeads) {
    page::GridHeads(Impl().id, rowHeads != nullptr ? rowHeads->Impl().id : 0,
                    columnHeads != nullptr ? columnHeads->Impl().id : 0);
}

void TStringGrid::SetTabStop(bool tabStop) {
    page::SetAttribute(Impl().id, "tabindex", tabStop ? "0" : "-1");
}

TGridRect TStringGrid::Selection() const {
    return Grid(*this).selection;
}

void TStringGrid::SetSelection(const TGridRect& selection) {
    GridImpl& grid = Grid(*this);
    // Right and Bottom are inclusive, so in 5 columns a Right of 5 is outside. Such a rectangle
    // clears the selection as a whole and is not clipped.
    const bool inside = selection.Left >= 0 && selection.Top >= 0 &&
                        selection.Right < grid.columns && selection.Bottom < grid.rows &&
                        selection.Left <= selection.Right && selection.Top <= selection.Bottom;
    if (!inside) {
        // Current cell and anchor outside every cell: nothing highlighted, no focus mark.
        grid.Clear();
        grid.ShowSelection();
        return;
    }
    // The top left cell becomes both anchor and current, so a following shift press extends from
    // there.
    grid.anchor = {selection.Left, selection.Top};
    grid.current = grid.anchor;
    grid.selection = selection;
    grid.ShowSelection();
}

} // namespace platform
