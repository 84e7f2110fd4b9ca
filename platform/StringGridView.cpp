#include "StringGridView.h"

#include "StringGridDelegate.h"
#include "StringGridModel.h"

#include <algorithm>

#include <QFocusEvent>
#include <QHeaderView>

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

} // namespace platform
