#include "StringGridDelegate.h"

#include "Painting.h"
#include "StringGridModel.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPen>
#include <QPersistentModelIndex>
#include <QStyle>
#include <QToolTip>

#include <limits>

namespace platform {

namespace {

constexpr int kTextInset = 2;
// A tooltip no screen could show whole ends here; 15-digit numbers and long names fit easily.
constexpr std::size_t kToolTipCharacters = 1000;

} // namespace

StringGridDelegate::StringGridDelegate(StringGridModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

void StringGridDelegate::SetColors(TColor cell, TColor text) {
    cell_ = cell;
    text_ = text;
}

QRect StringGridDelegate::CellRect(const QRect& itemRect) {
    return itemRect.adjusted(0, 0, -1, -1);
}

QRect StringGridDelegate::TextRect(const QRect& itemRect) {
    return CellRect(itemRect).adjusted(kTextInset, kTextInset, 0, 0);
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
    painter->fillRect(QRect(item.right(), item.top(), 1, item.height()), gridLine);
    painter->fillRect(QRect(item.left(), item.bottom(), item.width(), 1), gridLine);
    painter->fillRect(cell, highlighted
                                ? option.palette.color(QPalette::Active, QPalette::Highlight)
                                : ToQColor(cell_));

    const std::string_view stored = model_.StoredText(index.column(), index.row());
    if (!stored.empty()) {
        painter->setClipRect(cell);
        painter->setFont(option.font);
        painter->setPen(
            highlighted ? option.palette.color(QPalette::Active, QPalette::HighlightedText) : text);
        const QRect textRect = TextRect(item);
        // A text too long for its cell ends in "…" inside it, so it never reads as a shorter
        // number or name.
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          ElidedLine(stored, painter->fontMetrics(), textRect.width()));
    }
    painter->restore();

    if (focused) {
        // A dotted rectangle just inside the cell, whatever the style draws for focus.
        painter->save();
        painter->setPen(QPen(text, 1, Qt::DotLine));
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
        painter->restore();
    }
}

bool StringGridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid()) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    // Only a cell whose text does not fit has more to tell than it shows.
    const std::string_view stored = model_.CellText(index.column(), index.row());
    const QRect textRect = TextRect(option.rect);
    if (stored.empty() || LineFits(stored, QFontMetrics(option.font, view), textRect.width())) {
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    QToolTip::showText(event->globalPos(), TextBeginning(stored, kToolTipCharacters),
                       view->viewport(), option.rect);
    return true;
}

QWidget* StringGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setFont(option.font);
    // Texts of any length, as the cell holds them: a cut here would be written back.
    editor->setMaxLength(std::numeric_limits<int>::max());
    // The line edit keeps one pixel above its text of its own; one more puts the text where the
    // cell drew it, 2 pixels below the cell's top. Left, its own 2 pixels match the cell's.
    editor->setTextMargins(0, kTextInset - 1, 0, 0);
    editor->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, ToQColor(cell_));
    palette.setColor(QPalette::Text, ToQColor(text_));
    editor->setPalette(palette);

    const QPersistentModelIndex cell(index);
    StringGridModel* model = &model_;
    // Only what the user does to the text is taken over: filling the editor when it opens
    // changes no cell.
    QObject::connect(editor, &QLineEdit::textEdited, editor, [model, cell, editor] {
        if (cell.isValid()) {
            model->SetEdited(cell.column(), cell.row(), *editor);
        }
    });
    return editor;
}

void StringGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* lineEdit = static_cast<QLineEdit*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // A cell written while its editor is open comes back here; setting the same text again
    // would put the cursor at the end of the text.
    if (lineEdit->text() != text) {
        lineEdit->setText(text);
    }
}

void StringGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    // An editor left without typing leaves the cell's text as it was, byte for byte.
    auto* lineEdit = static_cast<QLineEdit*>(editor);
    if (lineEdit->isModified()) {
        model->setData(index, lineEdit->text(), Qt::EditRole);
    }
}

void StringGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // Closed without committing (Escape, or the grid going away) keeps what was typed too.
    model_.EndEdited();
    QStyledItemDelegate::destroyEditor(editor, index);
}

void StringGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex&) const {
    editor->setGeometry(CellRect(option.rect));
}

} // namespace platform
