#include "StringGrid.h"

#include "Impl.h"

#include "StringGridDelegate.h"
#include "StringGridModel.h"
#include "StringGridView.h"

#include <algorithm>

#include <QHeaderView>

namespace platform {

TStringGrid::TStringGrid(TWinControl& parent)
    : TControl(std::make_unique<ControlImpl>(new StringGridView(&parent.Container()))) {
    SetEditing(false);
    SetRangeSelect(true);
    SetScrollBars(TScrollStyle::Both);
    SetTabStop(true);
    SetColor(clWindow);
}

namespace {

StringGridView& View(const TStringGrid& grid) {
    return WidgetOf<StringGridView>(grid);
}

// The viewport shows the grid's colour right of the last column and below the last row.
void ApplyColors(const TStringGrid& grid) {
    StringGridView& view = View(grid);
    QPalette colors = view.palette();
    colors.setColor(QPalette::Base, ToQColor(grid.Color()));
    colors.setColor(QPalette::Text, ToQColor(grid.Font().Color));
    view.setPalette(colors);
    view.Delegate().SetColors(grid.Color(), grid.Font().Color);
    view.viewport()->update();
}

} // namespace

std::string TStringGrid::Cells(int column, int row) const {
    return View(*this).Model().Cell(column, row);
}

void TStringGrid::SetCells(int column, int row, const std::string& text) {
    View(*this).Model().SetCell(column, row, text);
}

int TStringGrid::ColCount() const {
    return View(*this).Model().ColCount();
}

void TStringGrid::SetColCount(int count) {
    View(*this).Model().SetColCount(count);
}

int TStringGrid::RowCount() const {
    return View(*this).Model().RowCount();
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

int TStringGrid::ColWidths(int column) const {
    return View(*this).columnWidth(column) - kGridLine;
}

int TStringGrid::RowHeights(int row) const {
    return View(*this).rowHeight(row) - kGridLine;
}

void TStringGrid::SetColor(TColor color) {
    TControl::SetColor(color);
    ApplyColors(*this);
}

void TStringGrid::SetFont(const TFont& font) {
    TControl::SetFont(font);
    ApplyColors(*this);
}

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

void TStringGrid::SetTabStop(bool tabStop) {
    View(*this).setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

TGridRect TStringGrid::Selection() const {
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
    if (!topLeft.isValid() || !bottomRight.isValid()) {
        // Current cell and anchor outside every cell: nothing highlighted, no focus mark.
        selectionModel.clear();
        return;
    }
    selectionModel.setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
    selectionModel.select(QItemSelection(topLeft, bottomRight),
                          QItemSelectionModel::ClearAndSelect);
}

} // namespace platform
