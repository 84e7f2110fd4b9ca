/*
 * Lets assistive tools read and edit a cell editor's text through Qt's accessibility interfaces. A
 * factory registered with Qt wraps a CellEditor in an adapter, which keeps no text of its own and
 * passes reads, selections and edits on to the widget. Questions about the text around an offset
 * take another path: the adapter copies a stretch of text into a small read-only object, runs Qt's
 * stock boundary search on that, and shifts the resulting offsets back to the whole text. The
 * factory has to be installed before Qt is first asked for an editor's interface, or the widget
 * gets a plainer one.
 */
#include "CellEditorAccessible.h"

#include "CellEditor.h"

#include <QAccessibleWidget>
#include <QFontMetrics>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

// A piece of the text, for the bounds of the character, word or sentence at an offset: Qt's own
// answers over the piece, so a screen reader's question after each key costs the same however
// long the text.
class TextPiece : public QAccessibleTextInterface {
public:
    explicit TextPiece(QString text) : text_(std::move(text)) {}

    // Qt's inherited boundary searches work from text() and characterCount(). The other overrides
    // are here because the interface declares them pure virtual, so they give neutral answers.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return text_.mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(text_.size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    QString text_;
};

// As far on either side of an offset as a word or sentence is looked for.
constexpr int kPieceReach = 4096;

class CellEditorAccessible : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
public:
    explicit CellEditorAccessible(CellEditor* editor)
        : QAccessibleWidget(editor, QAccessible::EditableText) {}

    // The result travels as a void pointer, so the cast to the exact base must happen here: each
    // base sits at its own address within the object, and returning plain `this` would make the
    // caller use the wrong function table.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return Editor()->Text();
        }
        return QAccessibleWidget::text(kind);
    }

    // Goes through a selection and Insert rather than SetText, so the replacement counts as a
    // user's edit and can be undone, where SetText would clear the undo history. Kinds other than
    // Value are ignored.
    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind == QAccessible::Value) {
            Editor()->SelectAll();
            Editor()->Insert(text);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        return state;
    }

    // Text.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && Editor()->HasSelectedText()) {
            *start = Int(Editor()->SelectionStart());
            *end = Int(Editor()->SelectionEnd());
        }
    }
    int selectionCount() const override { return Editor()->HasSelectedText() ? 1 : 0; }
    // The editor holds one selection at most, so adding one replaces whatever was selected.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            Editor()->Deselect();
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) {
            Editor()->SetSelection(start, end - start);
        }
    }
    int cursorPosition() const override { return Int(Editor()->CursorPosition()); }
    void setCursorPosition(int position) override { Editor()->SetCursorPosition(position); }
    QString text(int start, int end) const override { return Editor()->Mid(start, end - start); }
    int characterCount() const override { return Int(Editor()->Length()); }
    QRect characterRect(int offset) const override {
        // Only the caret's place is known without laying out the text before it.
        if (offset != Editor()->CursorPosition()) {
            return {};
        }
        // The editor gives the rectangle in its own coordinates, while accessibility clients
        // expect screen coordinates; only the corner needs mapping, as the size stays the same.
        const QRect caret = Editor()->CursorRect();
        return QRect(Editor()->mapToGlobal(caret.topLeft()), caret.size());
    }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        return InPiece(&QAccessibleTextInterface::textBeforeOffset, offset, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        return InPiece(&QAccessibleTextInterface::textAfterOffset, offset, type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        // Qt's own search for the word or sentence at the very end of a text never ends (a
        // line edit hung there): the one that ends there is the one at the end.
        const int count = characterCount();
        // In "one two" the count is 7, so offset 7 becomes 6 and finds "two". An empty text is
        // left alone, since stepping back would give -1.
        if (offset >= count && count > 0 && type != QAccessible::CharBoundary &&
            type != QAccessible::LineBoundary && type != QAccessible::NoBoundary) {
            offset = count - 1;
        }
        return InPiece(&QAccessibleTextInterface::textAtOffset, offset, type, start, end);
    }

    // Editable text.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // Insertion and deletion both come here: with start equal to end nothing is selected and the
    // text goes in at that place, and with an empty text the selected range is just removed.
    void replaceText(int start, int end, const QString& text) override {
        Editor()->SetSelection(start, end - start);
        Editor()->Insert(text);
    }

private:
    using Bounds = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*,
                                                         int*) const;
    // A line is the whole text, as for a line edit; anything smaller is sought in a piece.
    QString InPiece(Bounds bounds, int offset, QAccessible::TextBoundaryType type, int* start,
                    int* end) const {
        if (type == QAccessible::LineBoundary || type == QAccessible::NoBoundary) {
            const TextPiece whole(Editor()->Text());
            return (whole.*bounds)(offset, type, start, end);
        }
        // For offset 10000 the piece starts at 5904 and the search runs at 4096 within it; a word
        // found at 4093 to 4098 is reported as 9997 to 10002. Near the beginning, the piece starts
        // at 0 and the offset is unchanged.
        const int from = std::max(0, offset - kPieceReach);
        // The extra one is the character at the offset itself, between the two reaches.
        const TextPiece piece(Editor()->Mid(from, 2 * kPieceReach + 1));
        const QString found = (piece.*bounds)(offset - from, type, start, end);
        // Qt reports -1 when it finds nothing; shifting that would turn it into a real-looking
        // position.
        if (*start >= 0) {
            *start += from;
            *end += from;
        }
        return found;
    }

    // The cast holds because the constructor accepts nothing but a CellEditor.
    CellEditor* Editor() const { return static_cast<CellEditor*>(widget()); }
    // The interface counts in int, so a larger value is capped instead of wrapping to a negative:
    // 3000000000 becomes 2147483647.
    static int Int(qsizetype value) {
        return static_cast<int>(std::min<qsizetype>(value, std::numeric_limits<int>::max()));
    }
};

// Qt offers the factory objects of other classes too; null tells it to look elsewhere. Qt takes
// ownership of the adapter returned.
QAccessibleInterface* CellEditorInterface(const QString&, QObject* object) {
    if (auto* editor = dynamic_cast<CellEditor*>(object)) {
        return new CellEditorAccessible(editor);
    }
    return nullptr;
}

} // namespace

void InstallCellEditorAccessibility() {
    // A static local is initialised once, so repeated calls register the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(&CellEditorInterface);
        return true;
    }();
    (void)installed;
}

} // namespace platform
