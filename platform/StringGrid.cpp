/*
 * Presents a table view as a grid control that addresses cells column first. Texts and counts go
 * to the view's model and sizes to the view, while colours go both to the view's palette and to
 * the delegate that paints the cells. The constructor applies its defaults through the public
 * setters once the base holds the view. Selections pass through as inclusive rectangles and are
 * translated to and from Qt's row-first indexes.
 */
#include "StringGrid.h"

#include "StringGridDelegate.h"
#include "StringGridModel.h"
#include "StringGridView.h"

#include <algorithm>

#include <QHeaderView>

namespace platform {

TStringGrid::TStringGrid(TWinControl& parent) : TControl(new StringGridView(parent.Container())) {
    SetEditing(false);
    SetRangeSelect(true);
    SetScrollBars(TScrollStyle::Both);
    SetTabStop(true);
    SetColor(clWindow);
}

StringGridView* TStringGrid::View() const {
    return static_cast<StringGridView*>(Handle());
}

std::string TStringGrid::Cells(int column, int row) const {
    return View()->Model().Cell(column, row);
}

void TStringGrid::SetCells(int column, int row, const std::string& text) {
    View()->Model().SetCell(column, row, text);
}

int TStringGrid::ColCount() const {
    return View()->Model().ColCount();
}

void TStringGrid::SetColCount(int count) {
    View()->Model().SetColCount(count);
}

int TStringGrid::RowCount() const {
    return View()->Model().RowCount();
}

void TStringGrid::SetRowCount(int count) {
    View()->Model().SetRowCount(count);
}

void TStringGrid::SetDefaultColWidth(int width) {
    View()->SetDefaultColWidth(width);
}

void TStringGrid::SetDefaultRowHeight(int height) {
    View()->SetDefaultRowHeight(height);
}

int TStringGrid::ColWidths(int column) const {
    // A section holds the cell and its grid line, so the line is taken off again to give back the
    // width that was set.
    return View()->columnWidth(column) - kGridLine;
}

int TStringGrid::RowHeights(int row) const {
    return View()->rowHeight(row) - kGridLine;
}

void TStringGrid::SetColor(TColor color) {
    // The base call comes first because ApplyColors reads the stored colour back through Color().
    TControl::SetColor(color);
    ApplyColors();
}

void TStringGrid::SetFont(const TFont& font) {
    TControl::SetFont(font);
    ApplyColors();
}

void TStringGrid::ApplyColors() {
    // The viewport shows the grid's colour right of the last column and below the last row.
    StringGridView* view = View();
    QPalette colors = view->palette();
    colors.setColor(QPalette::Base, ToQColor(Color()));
    colors.setColor(QPalette::Text, ToQColor(Font().Color));
    view->setPalette(colors);
    // The delegate fills the cells with its own colours, so changing the palette alone would leave
    // them as they were.
    view->Delegate().SetColors(Color(), Font().Color);
    view->viewport()->update();
}

void TStringGrid::SetEditing(bool editing) {
    // NoEditTriggers also turns off pasting, because the view's key handler checks for it.
    View()->setEditTriggers(editing ? QAbstractItemView::AnyKeyPressed |
                                          QAbstractItemView::EditKeyPressed |
                                          QAbstractItemView::DoubleClicked
                                    : QAbstractItemView::NoEditTriggers);
}

void TStringGrid::SetRangeSelect(bool rangeSelect) {
    View()->setSelectionMode(rangeSelect ? QAbstractItemView::ContiguousSelection
                                         : QAbstractItemView::SingleSelection);
}

void TStringGrid::SetScrollBars(TScrollStyle scrollBars) {
    const Qt::ScrollBarPolicy policy =
        scrollBars == TScrollStyle::None ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    View()->setHorizontalScrollBarPolicy(policy);
    View()->setVerticalScrollBarPolicy(policy);
}

void TStringGrid::SetTabStop(bool tabStop) {
    // With ClickFocus the mouse can still give the grid the focus, but Tab passes over it.
    View()->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

TGridRect TStringGrid::Selection() const {
    const QRect cells = View()->SelectedCells();
    // A null QRect has its right and bottom at -1, so an empty selection returns a default
    // TGridRect instead.
    if (cells.isNull()) {
        return {};
    }
    // QRect's right and bottom are the last cells inside it: one cell at column 2, row 3 gives 2,
    // 3, 2, 3.
    return {cells.left(), cells.top(), cells.right(), cells.bottom()};
}

void TStringGrid::SetSelection(const TGridRect& selection) {
    StringGridModel& model = View()->Model();
    QItemSelectionModel& selectionModel = *View()->selectionModel();
    const QModelIndex topLeft = model.index(selection.Top, selection.Left);
    const QModelIndex bottomRight = model.index(selection.Bottom, selection.Right);
    if (!topLeft.isValid() || !bottomRight.isValid()) {
        // Current cell and anchor outside every cell: nothing highlighted, no focus mark.
        selectionModel.clear();
        return;
    }
    // The top left cell becomes current without touching the selection; the next call then
    // replaces the old block with the new one.
    selectionModel.setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
    selectionModel.select(QItemSelection(topLeft, bottomRight),
                          QItemSelectionModel::ClearAndSelect);
}

} // namespace platform
