// How a string grid draws and edits a cell. Private to the layer.
//
// A cell's item rect holds the cell and, on its right and bottom, its one-pixel grid line. The
// text is drawn from 2 pixels in from the cell's left and top edges, in one line; a text that
// does not fit ends in "…" inside the cell, and resting the pointer on its cell shows it whole
// as a tooltip. The in-place editor shows its text where the cell drew it, takes texts of any
// length, and a reader of the cell sees what the editor shows while it is still open (the cell
// takes the editor's text when it is read or the editor closes, so a keystroke costs the same
// however long the text); opening and leaving it without typing changes nothing.
#pragma once

#include "Impl.h"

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
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The cell part of an item rect, without its grid line.
    static QRect CellRect(const QRect& itemRect);
    // Where the cell's text goes: from 2 pixels in from its left and top edges to its right.
    static QRect TextRect(const QRect& itemRect);

private:
    StringGridModel& model_;
    TColor cell_ = clWindow;
    TColor text_ = clWindowText;
};

} // namespace platform
