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
    header.setMinimumSectionSize(kGridLine);
    header.setSectionResizeMode(QHeaderView::Fixed);
    header.setDefaultSectionSize(defaultSize + kGridLine);
}

void ResizeAll(QHeaderView& header, int size) {
    header.setDefaultSectionSize(size + kGridLine);
    for (int i = 0; i < header.count(); ++i) {
        header.resizeSection(i, size + kGridLine);
    }
}

} // namespace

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
    ResizeAll(*horizontalHeader(), std::max(width, 0));
}

void StringGridView::SetDefaultRowHeight(int height) {
    ResizeAll(*verticalHeader(), std::max(height, 0));
}

void StringGridView::focusInEvent(QFocusEvent* event) {
    const bool hadCurrent = currentIndex().isValid();
    QTableView::focusInEvent(event);
    // Qt puts the focus mark on the first cell when the grid gets the focus without a current
    // cell; an empty selection must stay empty until a click or an arrow key moves into it.
    if (!hadCurrent && currentIndex().isValid()) {
        selectionModel()->clearCurrentIndex();
    }
}

void StringGridView::keyPressEvent(QKeyEvent* event) {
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
    if (cells.isEmpty() && currentIndex().isValid()) {
        cells.push_back(currentIndex());
    }
    QRect bounds;
    for (const QModelIndex& cell : cells) {
        bounds |= QRect(cell.column(), cell.row(), 1, 1);
    }
    return bounds;
}

void StringGridView::CopySelection() {
    const QRect cells = SelectedCells();
    if (cells.isNull()) {
        return;
    }
    const std::string text =
        CellRangeToText(cells.left(), cells.top(), cells.right(), cells.bottom(),
                        [this](int column, int row) { return model_->Cell(column, row); });
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

namespace {

// The clipboard's text up to the end of its `lines`-th line, in UTF-8: the lines below the
// grid are never converted.
std::string FirstLines(const QString& text, int lines) {
    std::size_t end = 0;
    for (int line = 0; line < lines && end < static_cast<std::size_t>(text.size()); ++line) {
        end = LineAt(QStringView(text), end).next;
    }
    const QByteArray utf8 = QStringView(text).left(static_cast<qsizetype>(end)).toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

} // namespace

void StringGridView::PasteBlock() {
    const QModelIndex current = currentIndex();
    const int firstColumn = current.isValid() ? current.column() : 0;
    const int firstRow = current.isValid() ? current.row() : 0;
    const int rows = std::max(model_->rowCount() - firstRow, 0);
    const int columns = std::max(model_->columnCount() - firstColumn, 0);
    // Only the rows and cells that land in the grid are built, whatever the clipboard holds.
    const CellBlock block =
        CellBlockFromText(FirstLines(QGuiApplication::clipboard()->text(), rows),
                          static_cast<std::size_t>(rows), static_cast<std::size_t>(columns));
    for (std::size_t i = 0; i < block.size(); ++i) {
        for (std::size_t j = 0; j < block[i].size(); ++j) {
            model_->SetCell(firstColumn + static_cast<int>(j), firstRow + static_cast<int>(i),
                            block[i][j]);
        }
    }
}

} // namespace platform
