/*
 * Turns the calls of a string grid control into settings of a Qt table view and reads and writes
 * of its model. The object itself holds no grid state: texts and counts live in the model, sizes,
 * selection and edit mode in the view, and the drawing colours in the delegate. Calls take the
 * column before the row, while Qt's model takes the row first, so the order swaps where an index
 * is made.
 */
#include "platform/StringGrid.h"

#include "Impl.h"

#include "StringGridDelegate.h"
#include "StringGridModel.h"
#include "StringGridView.h"

#include <algorithm>

#include <QHeaderView>

namespace platform {

namespace {

// The colour of the cells and the font of their texts: the viewport shows the grid's colour
// right of the last column and below the last row.
class StringGridImpl : public ControlImpl {
public:
    using ControlImpl::ControlImpl;

    // The palette colours the area outside the cells, but the delegate paints cells from its own
    // pair of colours, so both are set. The delegate merely stores its pair, hence the explicit
    // repaint.
    void LooksChanged() override {
        auto& view = *static_cast<StringGridView*>(Widget());
        QPalette colors = view.palette();
        colors.setColor(QPalette::Base, ToQColor(color));
        colors.setColor(QPalette::Text, ToQColor(font.Color));
        view.setPalette(colors);
        view.Delegate().SetColors(color, font.Color);
        view.viewport()->update();
    }
};

StringGridView& View(const TStringGrid& grid) {
    return WidgetOf<StringGridView>(grid);
}

} // namespace

TStringGrid::TStringGrid(TWinControl& parent)
    : TControl(std::make_unique<StringGridImpl>(new StringGridView(&parent.Container()))) {
    SetEditing(false);
    SetRangeSelect(true);
    SetScrollBars(TScrollStyle::Both);
    SetTabStop(true);
    SetColor(clWindow);
}

std::string TStringGrid::Cells(int column, int row) const {
    return View(*this).Model().Cell(column, row);
}

void TStringGrid::SetCells(int column, int row, const std::string& text) {
    View(*this).Model().SetCell(column, row, text);
}

int TStringGrid::ColCount() const {
    return View(*this).Model().columnCount();
}

void TStringGrid::SetColCount(int count) {
    View(*this).Model().SetColCount(count);
}

int TStringGrid::RowCount() const {
    return View(*this).Model().rowCount();
}

void TStringGrid::SetRowCount(int count) {
    View(*this).Model().SetRowCount(count);
}

void TStringGrid::SetDefaultColWidth(int width) {
    View(*this).SetDefaultColWidth(width);
}

void TStringGrid::SetDefaultRowHeight(int height) {
    View(*this).SetDefaultRowHeight(height);
}

// A section includes its grid line: a default width of 80 makes sections of 81, read back here as
// 80.
int TStringGrid::ColWidths(int column) const {
    return View(*this).columnWidth(column) - kGridLine;
}

int TStringGrid::RowHeights(int row) const {
    return View(*this).rowHeight(row) - kGridLine;
}

// The triggers also decide about pasting: the view takes Ctrl+V only while they differ from
// NoEditTriggers.
void TStringGrid::SetEditing(bool editing) {
    View(*this).setEditTriggers(editing ? QAbstractItemView::AnyKeyPressed |
                                              QAbstractItemView::EditKeyPressed |
                                              QAbstractItemView::DoubleClicked
                                        : QAbstractItemView::NoEditTriggers);
}

void TStringGrid::SetRangeSelect(bool rangeSelect) {
    View(*this).setSelectionMode(rangeSelect ? QAbstractItemView::ContiguousSelection
                                             : QAbstractItemView::SingleSelection);
}

void TStringGrid::SetScrollBars(TScrollStyle scrollBars) {
    const Qt::ScrollBarPolicy policy =
        scrollBars == TScrollStyle::None ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    View(*this).setHorizontalScrollBarPolicy(policy);
    View(*this).setVerticalScrollBarPolicy(policy);
}

// Not read by Qt's accessibility yet: the cells are named by their own texts alone.
void TStringGrid::SetHeads(const TStringGrid*, const TStringGrid*) {}

void TStringGrid::SetTabStop(bool tabStop) {
    View(*this).setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

TGridRect TStringGrid::Selection() const {
    // A lone cell at column 0, row 0 is a 1 by 1 rectangle and so not null. QRect's right and
    // bottom are inclusive: columns 1 to 3 give Left 1 and Right 3.
    const QRect cells = View(*this).SelectedCells();
    if (cells.isNull()) {
        return {};
    }
    return {cells.left(), cells.top(), cells.right(), cells.bottom()};
}

void TStringGrid::SetSelection(const TGridRect& selection) {
    StringGridModel& model = View(*this).Model();
    QItemSelectionModel& selectionModel = *View(*this).selectionModel();
    const QModelIndex topLeft = model.index(selection.Top, selection.Left);
    const QModelIndex bottomRight = model.index(selection.Bottom, selection.Right);
    // One corner outside is enough, as nothing is clipped: with 5 columns, a Right of 5 clears the
    // selection.
    if (!topLeft.isValid() || !bottomRight.isValid()) {
        // Current cell and anchor outside every cell: nothing highlighted, no focus mark.
        selectionModel.clear();
        return;
    }
    // NoUpdate moves the current cell, where a paste starts, without touching the selection; the
    // next call then replaces the selection with the whole block.
    selectionModel.setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
    selectionModel.select(QItemSelection(topLeft, bottomRight),
                          QItemSelectionModel::ClearAndSelect);
}

} // namespace platform
