#include "StringGridDelegate.h"

#include "CellEditor.h"
#include "Painting.h"
#include "StringGridModel.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QPen>
#include <QPersistentModelIndex>
#include <QStyle>
#include <QToolTip>

namespace platform {

namespace {

constexpr int kTextInset = 2;
// A tooltip no screen could show whole ends here; 15-digit numbers and long names fit easily.
constexpr std::size_t kToolTipCharacters = 1000;
constexpr const char* kJustOpened = "leontiefJustOpened";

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
    auto* editor = new CellEditor(parent);
    editor->setFont(option.font);
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, ToQColor(cell_));
    palette.setColor(QPalette::Text, ToQColor(text_));
    editor->setPalette(palette);
    // Filled for the first time: the view selects a line edit's whole text as it opens it.
    editor->setProperty(kJustOpened, true);

    const QPersistentModelIndex cell(index);
    StringGridModel* model = &model_;
    // Only what the user does to the text is taken over: filling the editor when it opens
    // changes no cell.
    editor->OnEdited([model, cell, editor] {
        if (cell.isValid()) {
            model->SetEdited(cell.column(), cell.row(), *editor);
        }
    });
    return editor;
}

void StringGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* cellEditor = static_cast<CellEditor*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // A cell written while its editor is open comes back here; setting the same text again
    // would put the cursor at the end of the text.
    if (cellEditor->Text() != text) {
        cellEditor->SetText(text);
    }
    if (cellEditor->property(kJustOpened).toBool()) {
        cellEditor->setProperty(kJustOpened, false);
        cellEditor->SelectAll();
    }
}

void StringGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    // An editor left without typing leaves the cell's text as it was, byte for byte.
    auto* cellEditor = static_cast<CellEditor*>(editor);
    if (cellEditor->IsModified()) {
        model->setData(index, cellEditor->Text(), Qt::EditRole);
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
