/*
 * Paints a string grid's cells and supplies their in-place line editor. Painting goes in layers:
 * the grid line, the cell's background, the clipped text and, on the focused cell, a dotted mark.
 * During editing each text change is written straight to the model, and setEditorData must leave
 * the editor alone when the text comes back unchanged. The colours are kept as TColor values and
 * turned into Qt colours at use.
 */
#include "StringGridDelegate.h"

#include "StringGridModel.h"

#include <QLineEdit>
#include <QPainter>
#include <QPen>
#include <QPersistentModelIndex>
#include <QStyle>

namespace platform {

namespace {

constexpr int kTextInset = 2;

} // namespace

StringGridDelegate::StringGridDelegate(StringGridModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

void StringGridDelegate::SetColors(TColor cell, TColor text) {
    cell_ = cell;
    text_ = text;
}

QRect StringGridDelegate::CellRect(const QRect& itemRect) {
    // An item of 65 by 25 pixels gives a cell of 64 by 24.
    return itemRect.adjusted(0, 0, -1, -1);
}

void StringGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const QRect item = option.rect;
    const QRect cell = CellRect(item);
    const bool focused = option.state.testFlag(QStyle::State_HasFocus);
    // The focused cell shows in the cell's own colours with the focus mark; other selected
    // cells show highlighted.
    const bool highlighted = option.state.testFlag(QStyle::State_Selected) && !focused;
    const QColor gridLine = ToQColor(clBtnFace);
    const QColor text = ToQColor(text_);

    painter->save();
    // QRect's right and bottom are the last pixels inside it, so both lines stay within the item
    // and do not touch its neighbours.
    painter->fillRect(QRect(item.right(), item.top(), 1, item.height()), gridLine);
    painter->fillRect(QRect(item.left(), item.bottom(), item.width(), 1), gridLine);
    // The Active colour group is named explicitly, so a selection looks the same when the window
    // is inactive.
    painter->fillRect(cell, highlighted
                                ? option.palette.color(QPalette::Active, QPalette::Highlight)
                                : ToQColor(cell_));

    const QString shown = index.data(Qt::DisplayRole).toString();
    if (!shown.isEmpty()) {
        // The clip lasts until the restore below, so it cuts long text without affecting later
        // drawing.
        painter->setClipRect(cell);
        painter->setFont(option.font);
        painter->setPen(
            highlighted ? option.palette.color(QPalette::Active, QPalette::HighlightedText) : text);
        painter->drawText(cell.adjusted(kTextInset, kTextInset, 0, 0),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
    }
    painter->restore();

    if (focused) {
        // A dotted rectangle just inside the cell, whatever the style draws for focus.
        painter->save();
        painter->setPen(QPen(text, 1, Qt::DotLine));
        // With a one-pixel pen drawRect covers one pixel more than the given width and height, so
        // a 64 by 24 cell needs 63 by 23 to keep the mark inside.
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
        painter->restore();
    }
}

QWidget* StringGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setFont(option.font);
    editor->setTextMargins(0, 0, 0, 0);
    editor->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, ToQColor(cell_));
    palette.setColor(QPalette::Text, ToQColor(text_));
    editor->setPalette(palette);

    // A persistent index follows its cell when rows or columns are inserted or removed, and turns
    // invalid when the cell goes. A plain index kept for the editor's lifetime could name the
    // wrong cell.
    const QPersistentModelIndex cell(index);
    StringGridModel* model = &model_;
    // The editor is also the connection's context object, so the connection ends with it.
    QObject::connect(editor, &QLineEdit::textChanged, editor, [model, cell](const QString& text) {
        if (cell.isValid()) {
            model->SetCell(cell.column(), cell.row(), text.toStdString());
        }
    });
    return editor;
}

void StringGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // The cast relies on createEditor, which makes a QLineEdit for each cell.
    auto* lineEdit = static_cast<QLineEdit*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // Every keystroke comes back here through the model; setting the same text again would put
    // the cursor at the end of the text.
    if (lineEdit->text() != text) {
        lineEdit->setText(text);
    }
}

void StringGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

void StringGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex&) const {
    // Leaves the grid line visible around an open editor.
    editor->setGeometry(CellRect(option.rect));
}

} // namespace platform
