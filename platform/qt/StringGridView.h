// The Qt side of a string grid: a table view without border, headers or Qt's own grid, whose
// items are one pixel larger than their cells for the grid line. Private to the layer.
#pragma once

#include <QRect>
#include <QTableView>

namespace platform {

class StringGridModel;
class StringGridDelegate;

class StringGridView : public QTableView {
public:
    explicit StringGridView(QWidget* parent);

    StringGridModel& Model() const { return *model_; }
    StringGridDelegate& Delegate() const { return *delegate_; }

    // Sizes of the cell alone, without its grid line.
    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);

    // The smallest rectangle of cells, x = column and y = row, that holds the selected cells, or
    // the current cell when none is selected; a null rectangle when there is neither.
    QRect SelectedCells() const;

    // Ctrl+C: the selected cells, or the current one, to the clipboard as TAB-separated lines.
    void CopySelection();
    // Ctrl+V, editing grids only: such a block into the cells from the current one on (from the
    // first cell when none is current), cut at the grid's columns and rows.
    void PasteBlock();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    StringGridModel* model_;
    StringGridDelegate* delegate_;
};

// Pixels each column and row takes beyond its cell.
constexpr int kGridLine = 1;

} // namespace platform
