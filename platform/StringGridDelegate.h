// How a string grid draws and edits a cell. Private to the layer.
//
// A cell's item rect holds the cell and, on its right and bottom, its one-pixel grid line. The
// text is drawn from 2 pixels in from the cell's left and top edges, in one line cut at the
// cell's edges. The in-place editor hands every change of its text to the grid at once, so a
// reader of the cell sees what the editor shows while it is still open.
#pragma once

#include "Color.h"

#include <QStyledItemDelegate>

namespace platform {

class StringGridModel;

class StringGridDelegate : public QStyledItemDelegate {
public:
    StringGridDelegate(StringGridModel& model, QObject* parent);

    // Resolved at each drawing, so system colours follow the palette.
    void SetColors(TColor cell, TColor text);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The cell part of an item rect, without its grid line.
    static QRect CellRect(const QRect& itemRect);

private:
    StringGridModel& model_;
    TColor cell_ = clWindow;
    TColor text_ = clWindowText;
};

} // namespace platform
