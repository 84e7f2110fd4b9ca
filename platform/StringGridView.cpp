/*
 * A table view that creates its own model and delegate, hides its headers and handles focus and
 * the clipboard keys itself. Copying takes the bounding rectangle of the selection, reads it from
 * the model into a block of rows and puts that on the clipboard as text. Pasting parses the text
 * into such a block and writes it from the current cell onward. Other keys go on to QTableView.
 */
#include "StringGridView.h"

#include "GridClipboard.h"
#include "StringGridDelegate.h"
#include "StringGridModel.h"

#include <algorithm>

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>

namespace platform {

namespace {

constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;

void SetUpHeader(QHeaderView& header, int defaultSize) {
    header.hide();
    // Replaces the style's own minimum, which would keep narrow columns and rows wider than asked;
    // a cell of size 0 still has its line.
    header.setMinimumSectionSize(kGridLine);
    header.setSectionResizeMode(QHeaderView::Fixed);
    header.setDefaultSectionSize(defaultSize + kGridLine);
}

void ResizeAll(QHeaderView& header, int size) {
    header.setDefaultSectionSize(size + kGridLine);
    // The default serves sections added later; the loop resizes those already there, overriding
    // sizes they had.
    for (int i = 0; i < header.count(); ++i) {
        header.resizeSection(i, size + kGridLine);
    }
}

} // namespace

// The delegate's initialiser dereferences model_, so model_ must be declared before delegate_ in
// the class.
StringGridView::StringGridView(QWidget* parent)
    : QTableView(parent), model_(new StringGridModel(this)),
      delegate_(new StringGridDelegate(*model_, this)) {
    setModel(model_);
    setItemDelegate(delegate_);
    setFrameShape(QFrame::NoFrame);
    // The delegate draws the lines inside each item, so they are exactly one pixel.
    setShowGrid(false);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    // Tab moves on to the next control, not to the next cell.
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    SetUpHeader(*horizontalHeader(), kDefaultColWidth);
    SetUpHeader(*verticalHeader(), kDefaultRowHeight);
}

void StringGridView::SetDefaultColWidth(int width) {
    // A negative width counts as 0, leaving just the grid line.
    ResizeAll(*horizontalHeader(), std::max(width, 0));
}

void StringGridView::SetDefaultRowHeight(int height) {
    ResizeAll(*verticalHeader(), std::max(height, 0));
}

void StringGridView::focusInEvent(QFocusEvent* event) {
    // Must be read before the base call, which may set a current cell itself.
    const bool hadCurrent = currentIndex().isValid();
    QTableView::focusInEvent(event);
    // Qt puts the focus mark on the first cell when the grid gets the focus without a current
    // cell; an empty selection must stay empty until a click or an arrow key moves into it.
    if (!hadCurrent && currentIndex().isValid()) {
        selectionModel()->clearCurrentIndex();
    }
}

void StringGridView::keyPressEvent(QKeyEvent* event) {
    // Handled before the base class, whose own copy takes the current cell and not the whole
    // block.
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste) && editTriggers() != NoEditTriggers) {
        PasteBlock();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QRect StringGridView::SelectedCells() const {
    QModelIndexList cells = selectionModel()->selectedIndexes();
    // With nothing selected, the current cell counts as a block of one; a null result means there
    // is neither.
    if (cells.isEmpty() && currentIndex().isValid()) {
        cells.push_back(currentIndex());
    }
    QRect bounds;
    for (const QModelIndex& cell : cells) {
        // Columns serve as x and rows as y. Uniting with a null rectangle gives the other one, so
        // the first cell sets the bounds; cells at 1, 2 and 3, 5 then span columns 1 to 3 and rows
        // 2 to 5.
        bounds |= QRect(cell.column(), cell.row(), 1, 1);
    }
    return bounds;
}

void StringGridView::CopySelection() {
    const QRect cells = SelectedCells();
    // The clipboard keeps its content when there is nothing to copy.
    if (cells.isNull()) {
        return;
    }
    CellBlock block;
    for (int row = cells.top(); row <= cells.bottom(); ++row) {
        block.emplace_back();
        for (int column = cells.left(); column <= cells.right(); ++column) {
            block.back().push_back(model_->Cell(column, row));
        }
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(CellBlockToText(block)));
}

void StringGridView::PasteBlock() {
    const CellBlock block = CellBlockFromText(QGuiApplication::clipboard()->text().toStdString());
    const QModelIndex current = currentIndex();
    // Without a current cell the block goes in from the first cell of the grid.
    const int firstColumn = current.isValid() ? current.column() : 0;
    const int firstRow = current.isValid() ? current.row() : 0;
    for (std::size_t i = 0; i < block.size(); ++i) {
        const int row = firstRow + static_cast<int>(i);
        // The grid does not grow: what falls past the last row or column is dropped. Three columns
        // pasted at column 3 of a five-column grid fill columns 3 and 4. Rows of the block may
        // differ in length.
        for (std::size_t j = 0; j < block[i].size() && row < model_->RowCount(); ++j) {
            const int column = firstColumn + static_cast<int>(j);
            if (column < model_->ColCount()) {
                model_->SetCell(column, row, block[i][j]);
            }
        }
    }
}

} // namespace platform
