// A string grid's in-place editor: one line of text of any length, edited as a line edit is
// (typing, the caret and selection by keys and mouse, word moves and deletes, undo and redo,
// the clipboard, input methods), at a cost per keystroke that does not grow with the text: the
// text is kept in a gap buffer, and only a window of it around what shows is laid out and drawn.
// Its text stands where the cell draws it, 2 pixels in from the left and top, in the cell's
// font and colours; scrolling follows the caret as a line edit's does. Enter and Escape are the
// grid's business (its delegate commits or cancels); the editor leaves Return and the keys it
// does not edit with (Up, Down, Page Up...) to its parent. Private to the layer.
#pragma once

#include "TextBuffer.h"

#include <QBasicTimer>
#include <QClipboard>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class CellEditor : public QWidget {
    Q_OBJECT

public:
    explicit CellEditor(QWidget* parent);
    ~CellEditor() override;

    // Whole-text reads and writes: each costs in proportion to the text, so they are for
    // opening, closing and reading the cell, not for each key.
    QString Text() const { return text_.Text(); }
    // Puts the caret at the end, clears the selection, the undo history and the modified mark.
    void SetText(const QString& text);
    qsizetype Length() const { return text_.Size(); }
    QString Mid(qsizetype from, qsizetype count) const { return text_.Mid(from, count); }

    // Whether the user changed the text since it was last set.
    bool IsModified() const { return modified_; }
    // Called after each change the user makes to the text, not after SetText.
    void OnEdited(std::function<void()> edited) { edited_ = std::move(edited); }

    qsizetype CursorPosition() const { return caret_; }
    void SetCursorPosition(qsizetype position);
    // Selects [start, start + length) with the caret at its end.
    void SetSelection(qsizetype start, qsizetype length);
    void SelectAll();
    void Deselect();
    bool HasSelectedText() const { return anchor_ != caret_; }
    qsizetype SelectionStart() const { return std::min(anchor_, caret_); }
    qsizetype SelectionEnd() const { return std::max(anchor_, caret_); }
    QString SelectedText() const;

    // Editing as the user does it, undoable.
    void Insert(const QString& text);
    void Undo();
    void Redo();
    void Copy(QClipboard::Mode mode = QClipboard::Clipboard) const;
    void Cut();
    void Paste(QClipboard::Mode mode = QClipboard::Clipboard);

    // The caret's rectangle in the widget, as drawn.
    QRect CursorRect() const;

    QSize sizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // One undoable change: `removed` taken out at `position`, then `inserted` put in there.
    struct Change {
        qsizetype position = 0;
        QString removed;
        QString inserted;
        qsizetype anchorBefore = 0;
        qsizetype caretBefore = 0;
        // Typing, Backspace and Delete each run on into the same change until something else
        // is done.
        enum class Kind { Other, Typing, Backspace, Delete } kind = Kind::Other;
    };

    // The context menu's actions.
    void CopyToClipboard();
    void PasteFromClipboard();
    void DeleteSelected();
    // Where the text given to an input method starts.
    qsizetype SurroundingStart() const;
    // How far into the text being composed the caret is drawn.
    qsizetype ShownCaret() const { return preedit_.isEmpty() ? 0 : std::max(preeditCursor_, 0); }

    // What a key does, whether the editor handled it.
    bool EditByKey(QKeyEvent* event);
    bool ShortcutWanted(QKeyEvent* event) const;
    void MoveCaret(qsizetype position, bool extend);
    // Replaces the selection (or nothing, at the caret) by `text`, as one change of `kind`.
    void Replace(const QString& text, Change::Kind kind);
    // Removes [from, to) as one change of `kind`, leaving the caret at `from`.
    void RemoveRange(qsizetype from, qsizetype to, Change::Kind kind);
    void Apply(qsizetype position, qsizetype removed, const QString& inserted);
    void Changed();
    void CaretMoved();

    // Cursor positions: a grapheme, a code point, a word away.
    qsizetype NextCursor(qsizetype position) const;
    qsizetype PreviousCursor(qsizetype position) const;
    qsizetype NextWord(qsizetype position) const;
    qsizetype PreviousWord(qsizetype position) const;
    bool IsWordSeparator(qsizetype position) const;
    bool IsSpace(qsizetype position) const;

    // The text area: the widget less 2 pixels left and right, from 2 pixels below its top.
    QRect LineRect() const;
    // How many characters a window of text around the caret takes, surely more than show.
    qsizetype Window() const;
    // The characters [from, to) laid out in one line, as displayed.
    std::unique_ptr<QTextLayout> Layout(qsizetype from, qsizetype to) const;
    // Scrolls as a line edit does, so that the caret shows; at each drawing.
    void UpdateScroll() const;
    // The multiple of the block size at or before `position`, where laid-out text starts.
    qsizetype BlockStart(qsizetype position) const;
    // The text laid out from `base_`, a block and a window of it.
    const QTextLayout& BaseLayout() const;
    // The window of text drawn, laid out, and where its first character goes.
    struct Visible {
        const QTextLayout* layout = nullptr;
        qsizetype from = 0;
        QPointF origin;
    };
    Visible VisibleText() const;
    qsizetype PositionAt(int x) const;
    // Whether the text runs right to left, as its first strong character does.
    bool RightToLeft() const;

    void RestartBlink();

    TextBuffer text_;
    qsizetype caret_ = 0;
    qsizetype anchor_ = 0;
    bool modified_ = false;
    std::function<void()> edited_;

    std::vector<Change> undo_;
    std::size_t undone_ = 0; // changes at the end of undo_ that were undone, to redo
    bool runOn_ = false;     // the next change of the same kind joins the last one

    // The text is laid out from character `base_`, and the view's left edge stands `hscroll_`
    // pixels right of that character's left edge.
    mutable qsizetype base_ = 0;
    mutable qreal hscroll_ = 0;
    // Counts the text's changes; the layout of the text from `base_` is kept for a revision.
    std::size_t revision_ = 0;
    mutable std::unique_ptr<QTextLayout> layout_;
    mutable std::size_t layoutRevision_ = 0;
    mutable qsizetype layoutFrom_ = 0;
    mutable qsizetype layoutTo_ = 0;
    mutable bool rightToLeft_ = false;
    mutable bool directionKnown_ = false;
    mutable std::size_t directionRevision_ = 0;

    // An input method's text being composed, shown at the caret.
    QString preedit_;
    int preeditCursor_ = 0;
    QList<QTextLayout::FormatRange> preeditFormats_;

    QBasicTimer blink_;
    bool caretShown_ = false;
    QBasicTimer tripleClick_;
    QPoint tripleClickAt_;
};

} // namespace platform
