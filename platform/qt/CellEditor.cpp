#include "CellEditor.h"

#include "CellEditorAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleHints>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

// Where a line edit without frame puts its text: 2 pixels in from the left and right, and,
// with one pixel of text margin added, 2 below the top, where the cell draws it.
constexpr int kHorizontalMargin = 2;
constexpr int kTextTop = 2;
// Enough characters on either side of a position to find its grapheme's bounds.
constexpr qsizetype kGraphemeReach = 32;

// As a line edit shows them: control characters and separators as spaces, so no box is drawn.
void ShowAsDisplayed(QString& text) {
    for (QChar& c : text) {
        if ((c.unicode() < 0x20 && c.unicode() != 0x09) || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter) {
            c = QChar(0x20);
        }
    }
}

// Whether a key's text is typed into the text, as a line edit decides it.
bool IsTypedText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) {
        return false;
    }
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format) {
        return true;
    }
    // Ctrl and Ctrl+Shift are no typing; AltGr (Ctrl+Alt) is.
    if (event.modifiers() == Qt::ControlModifier ||
        event.modifiers() == (Qt::ShiftModifier | Qt::ControlModifier)) {
        return false;
    }
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// Whether the platform's keys are those of Windows, where Left and Right from a selection move
// one character from the caret instead of to the selection's edge. Only Windows' keys have no
// Ctrl+U to delete the whole line.
// The arrows, alone or with Shift, Ctrl or both.
bool IsCharMove(QKeyEvent* event) {
    using K = QKeySequence;
    for (const K::StandardKey key :
         {K::MoveToNextChar, K::SelectNextChar, K::MoveToPreviousChar, K::SelectPreviousChar,
          K::MoveToNextWord, K::MoveToPreviousWord, K::SelectNextWord, K::SelectPreviousWord}) {
        if (event->matches(key)) {
            return true;
        }
    }
    return false;
}

bool WindowsKeys() {
    static const bool windows =
        QKeySequence::keyBindings(QKeySequence::DeleteCompleteLine).isEmpty();
    return windows;
}

} // namespace

CellEditor::CellEditor(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setAutoFillBackground(false);
    InstallCellEditorAccessibility();
}

CellEditor::~CellEditor() = default;

QSize CellEditor::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin,
            metrics.height() + 2 * kTextTop};
}

// ---- The text and the selection --------------------------------------------------------

void CellEditor::SetText(const QString& text) {
    text_.SetText(text);
    ++revision_;
    caret_ = anchor_ = text_.Size();
    undo_.clear();
    undone_ = 0;
    runOn_ = false;
    modified_ = false;
    base_ = 0;
    hscroll_ = 0;
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::ValueChanged);
        QAccessible::updateAccessibility(&changed);
    }
    CaretMoved();
}

void CellEditor::SetCursorPosition(qsizetype position) {
    MoveCaret(std::clamp<qsizetype>(position, 0, Length()), false);
}

void CellEditor::SetSelection(qsizetype start, qsizetype length) {
    start = std::clamp<qsizetype>(start, 0, Length());
    anchor_ = start;
    caret_ = std::clamp<qsizetype>(start + length, 0, Length());
    runOn_ = false;
    CaretMoved();
}

void CellEditor::SelectAll() {
    SetSelection(0, Length());
}

void CellEditor::Deselect() {
    anchor_ = caret_;
    CaretMoved();
}

QString CellEditor::SelectedText() const {
    return text_.Mid(SelectionStart(), SelectionEnd() - SelectionStart());
}

void CellEditor::MoveCaret(qsizetype position, bool extend) {
    if (extend) {
        // From a selection, Shift+key moves its end that holds the caret.
        caret_ = position;
    } else {
        anchor_ = caret_ = position;
    }
    runOn_ = false;
    CaretMoved();
}

// ---- Changes, undo and redo ------------------------------------------------------------

void CellEditor::Insert(const QString& text) {
    Replace(text, Change::Kind::Other);
}

void CellEditor::Replace(const QString& text, Change::Kind kind) {
    const qsizetype from = SelectionStart();
    const qsizetype to = SelectionEnd();
    if (from == to && text.isEmpty()) {
        return;
    }
    Change change{from, text_.Mid(from, to - from), text, anchor_, caret_, kind};
    undo_.resize(undo_.size() - undone_);
    undone_ = 0;
    Change* last = undo_.empty() ? nullptr : &undo_.back();
    const bool joins = runOn_ && last != nullptr && last->kind == kind;
    if (joins && kind == Change::Kind::Typing && from == to &&
        last->position + last->inserted.size() == from) {
        last->inserted += text;
    } else if (joins && kind == Change::Kind::Backspace && last->inserted.isEmpty() &&
               to == last->position) {
        last->removed.prepend(change.removed);
        last->position = from;
    } else if (joins && kind == Change::Kind::Delete && last->inserted.isEmpty() &&
               from == last->position) {
        last->removed += change.removed;
    } else {
        undo_.push_back(std::move(change));
    }
    Apply(from, to - from, text);
    anchor_ = caret_ = from + text.size();
    runOn_ = kind != Change::Kind::Other;
    Changed();
}

void CellEditor::RemoveRange(qsizetype from, qsizetype to, Change::Kind kind) {
    const qsizetype anchor = anchor_;
    const qsizetype caret = caret_;
    const bool runOn = runOn_;
    anchor_ = from;
    caret_ = to;
    runOn_ = runOn;
    const std::size_t changes = undo_.size() - undone_;
    Replace(QString(), kind);
    // The caret goes back where it was when this is undone.
    if (undo_.size() > changes) {
        undo_.back().anchorBefore = anchor;
        undo_.back().caretBefore = caret;
    }
}

void CellEditor::Apply(qsizetype position, qsizetype removed, const QString& inserted) {
    ++revision_;
    const bool accessible = QAccessible::isActive();
    if (removed > 0) {
        const QString gone = accessible ? text_.Mid(position, removed) : QString();
        text_.Remove(position, removed);
        if (accessible) {
            QAccessibleTextRemoveEvent event(this, static_cast<int>(position), gone);
            QAccessible::updateAccessibility(&event);
        }
    }
    if (!inserted.isEmpty()) {
        text_.Insert(position, inserted);
        if (accessible) {
            QAccessibleTextInsertEvent event(this, static_cast<int>(position), inserted);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void CellEditor::Undo() {
    if (undone_ == undo_.size()) {
        return;
    }
    ++undone_;
    const Change& change = undo_[undo_.size() - undone_];
    Apply(change.position, change.inserted.size(), change.removed);
    anchor_ = change.anchorBefore;
    caret_ = change.caretBefore;
    runOn_ = false;
    Changed();
}

void CellEditor::Redo() {
    if (undone_ == 0) {
        return;
    }
    const Change& change = undo_[undo_.size() - undone_];
    --undone_;
    Apply(change.position, change.removed.size(), change.inserted);
    anchor_ = caret_ = change.position + change.inserted.size();
    runOn_ = false;
    Changed();
}

void CellEditor::Changed() {
    // Undone back to the text it was given, the text counts as unchanged.
    modified_ = undone_ < undo_.size();
    CaretMoved();
    if (edited_) {
        edited_();
    }
}

void CellEditor::CaretMoved() {
    update();
    RestartBlink();
    updateMicroFocus();
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent event(this, static_cast<int>(caret_));
        QAccessible::updateAccessibility(&event);
    }
}

// ---- The clipboard ---------------------------------------------------------------------

void CellEditor::Copy(QClipboard::Mode mode) const {
    const QString selected = SelectedText();
    if (!selected.isEmpty()) {
        QGuiApplication::clipboard()->setText(selected, mode);
    }
}

void CellEditor::Cut() {
    if (HasSelectedText()) {
        Copy();
        Replace(QString(), Change::Kind::Other);
    }
}

void CellEditor::Paste(QClipboard::Mode mode) {
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (!pasted.isEmpty() || HasSelectedText()) {
        runOn_ = false;
        Replace(pasted, Change::Kind::Other);
    }
}

// ---- Cursor positions ------------------------------------------------------------------

qsizetype CellEditor::NextCursor(qsizetype position) const {
    if (position >= Length()) {
        return Length();
    }
    const QString around = text_.Mid(position, kGraphemeReach);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, around);
    const qsizetype next = graphemes.toNextBoundary();
    return position + (next > 0 ? next : 1);
}

qsizetype CellEditor::PreviousCursor(qsizetype position) const {
    if (position <= 0) {
        return 0;
    }
    const qsizetype from = std::max<qsizetype>(0, position - kGraphemeReach);
    const QString around = text_.Mid(from, position - from);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, around);
    graphemes.toEnd();
    const qsizetype previous = graphemes.toPreviousBoundary();
    return previous >= 0 && from + previous < position ? from + previous : position - 1;
}

bool CellEditor::IsSpace(qsizetype position) const {
    return text_.At(position).isSpace();
}

bool CellEditor::IsWordSeparator(qsizetype position) const {
    switch (text_.At(position).unicode()) {
    case '.':
    case ',':
    case '?':
    case '!':
    case '@':
    case '#':
    case '$':
    case ':':
    case ';':
    case '-':
    case '<':
    case '>':
    case '[':
    case ']':
    case '(':
    case ')':
    case '{':
    case '}':
    case '=':
    case '/':
    case '+':
    case '%':
    case '&':
    case '^':
    case '*':
    case '\'':
    case '"':
    case '`':
    case '~':
    case '|':
    case '\\':
        return true;
    default:
        return false;
    }
}

// A run of separators or of other characters, then the spaces after it: Ctrl+Right stops at
// the start of the next word.
qsizetype CellEditor::NextWord(qsizetype position) const {
    const qsizetype length = Length();
    if (position < length && IsWordSeparator(position)) {
        ++position;
        while (position < length && IsWordSeparator(position)) {
            ++position;
        }
    } else {
        while (position < length && !IsSpace(position) && !IsWordSeparator(position)) {
            ++position;
        }
    }
    while (position < length && IsSpace(position)) {
        ++position;
    }
    return position;
}

qsizetype CellEditor::PreviousWord(qsizetype position) const {
    while (position > 0 && IsSpace(position - 1)) {
        --position;
    }
    if (position > 0 && IsWordSeparator(position - 1)) {
        --position;
        while (position > 0 && IsWordSeparator(position - 1)) {
            --position;
        }
    } else {
        while (position > 0 && !IsSpace(position - 1) && !IsWordSeparator(position - 1)) {
            --position;
        }
    }
    return position;
}

// ---- Keys ------------------------------------------------------------------------------

bool CellEditor::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (ShortcutWanted(key)) {
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

// The keys the editor takes before any shortcut of the window, as a line edit does.
bool CellEditor::ShortcutWanted(QKeyEvent* event) const {
    using K = QKeySequence;
    for (const K::StandardKey standard : {K::Copy,
                                          K::MoveToNextWord,
                                          K::MoveToPreviousWord,
                                          K::MoveToStartOfLine,
                                          K::MoveToEndOfLine,
                                          K::MoveToStartOfBlock,
                                          K::MoveToEndOfBlock,
                                          K::MoveToStartOfDocument,
                                          K::MoveToEndOfDocument,
                                          K::SelectPreviousWord,
                                          K::SelectNextWord,
                                          K::SelectStartOfLine,
                                          K::SelectEndOfLine,
                                          K::SelectStartOfBlock,
                                          K::SelectEndOfBlock,
                                          K::SelectStartOfDocument,
                                          K::SelectAll,
                                          K::SelectEndOfDocument,
                                          K::Paste,
                                          K::Cut,
                                          K::Redo,
                                          K::Undo,
                                          K::DeleteCompleteLine}) {
        if (event->matches(standard)) {
            return true;
        }
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier &&
        modifiers != Qt::KeypadModifier) {
        return false;
    }
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Backspace:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return event->key() < Qt::Key_Escape;
    }
}

void CellEditor::keyPressEvent(QKeyEvent* event) {
    if (EditByKey(event)) {
        // On X11 what is selected is offered to other programs at once, by keys as by the mouse.
        if (QGuiApplication::clipboard()->supportsSelection()) {
            Copy(QClipboard::Selection);
        }
        event->accept();
    } else {
        event->ignore();
    }
}

bool CellEditor::EditByKey(QKeyEvent* event) {
    using K = QKeySequence;
    const int key = event->key();
    // Enter is the grid's: it commits the text and closes the editor.
    if (key == Qt::Key_Enter || key == Qt::Key_Return) {
        return false;
    }
    if (event->matches(K::Undo)) {
        Undo();
    } else if (event->matches(K::Redo)) {
        Redo();
    } else if (event->matches(K::SelectAll)) {
        SelectAll();
    } else if (event->matches(K::Copy)) {
        Copy();
    } else if (event->matches(K::Paste)) {
        // Ctrl+Shift+Insert pastes the X11 selection.
        const bool selection = key == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        Paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
    } else if (event->matches(K::Cut)) {
        Cut();
    } else if (event->matches(K::DeleteEndOfLine)) {
        anchor_ = caret_;
        caret_ = Length();
        Copy();
        Replace(QString(), Change::Kind::Other);
    } else if (event->matches(K::MoveToStartOfLine) || event->matches(K::MoveToStartOfBlock)) {
        MoveCaret(0, false);
    } else if (event->matches(K::MoveToEndOfLine) || event->matches(K::MoveToEndOfBlock)) {
        MoveCaret(Length(), false);
    } else if (event->matches(K::SelectStartOfLine) || event->matches(K::SelectStartOfBlock)) {
        MoveCaret(0, true);
    } else if (event->matches(K::SelectEndOfLine) || event->matches(K::SelectEndOfBlock)) {
        MoveCaret(Length(), true);
    } else if (IsCharMove(event)) {
        // The arrow that points along the text (Right in left-to-right text, Left in
        // right-to-left) goes on to the next character or word, the other one back.
        const bool right = event->matches(K::MoveToNextChar) || event->matches(K::SelectNextChar) ||
                           event->matches(K::MoveToNextWord) || event->matches(K::SelectNextWord);
        const bool onward = right != RightToLeft();
        const bool extend =
            event->matches(K::SelectNextChar) || event->matches(K::SelectPreviousChar) ||
            event->matches(K::SelectNextWord) || event->matches(K::SelectPreviousWord);
        const bool word =
            event->matches(K::MoveToNextWord) || event->matches(K::MoveToPreviousWord) ||
            event->matches(K::SelectNextWord) || event->matches(K::SelectPreviousWord);
        if (word) {
            MoveCaret(onward ? NextWord(caret_) : PreviousWord(caret_), extend);
        } else if (!extend && HasSelectedText() && !WindowsKeys()) {
            // Leaving a selection goes by its logical ends, as the line edit's did.
            MoveCaret(right ? SelectionEnd() : SelectionStart(), false);
        } else {
            MoveCaret(onward ? NextCursor(caret_) : PreviousCursor(caret_), extend);
        }
    } else if (event->matches(K::Delete)) {
        if (HasSelectedText()) {
            Replace(QString(), Change::Kind::Other);
        } else {
            RemoveRange(caret_, NextCursor(caret_), Change::Kind::Delete);
        }
    } else if (event->matches(K::DeleteEndOfWord)) {
        // The word's end is sought from the caret, within the selection too.
        MoveCaret(NextWord(caret_), true);
        Replace(QString(), Change::Kind::Other);
    } else if (event->matches(K::DeleteStartOfWord)) {
        MoveCaret(PreviousWord(caret_), true);
        Replace(QString(), Change::Kind::Other);
    } else if (event->matches(K::DeleteCompleteLine)) {
        SelectAll();
        Copy();
        Replace(QString(), Change::Kind::Other);
    } else if (key == Qt::Key_Backspace) {
        if (event->modifiers() & Qt::ControlModifier) {
            MoveCaret(PreviousWord(caret_), true);
            Replace(QString(), Change::Kind::Other);
        } else if (HasSelectedText()) {
            runOn_ = false;
            Replace(QString(), Change::Kind::Backspace);
        } else if (caret_ > 0) {
            // Backspace takes one code point, so a letter and its accent go one at a time.
            qsizetype from = caret_ - 1;
            if (from > 0 && text_.At(from).isLowSurrogate() &&
                text_.At(from - 1).isHighSurrogate()) {
                --from;
            }
            RemoveRange(from, caret_, Change::Kind::Backspace);
        }
    } else if ((key == Qt::Key_Up || key == Qt::Key_Down) &&
               event->modifiers().testFlag(Qt::ControlModifier)) {
        // A line edit keeps Ctrl+Up and Ctrl+Down for its completer, which this editor has
        // not: they do nothing, and do not reach the grid either.
    } else if (IsTypedText(*event)) {
        Replace(event->text(), Change::Kind::Typing);
    } else {
        return false;
    }
    return true;
}

// ---- Input methods ---------------------------------------------------------------------

void CellEditor::inputMethodEvent(QInputMethodEvent* event) {
    // The input method's positions count from the start of the text it was given.
    const qsizetype surrounding = SurroundingStart();
    const QString commit = event->commitString();
    if (!commit.isEmpty() || event->replacementLength() > 0) {
        if (event->replacementLength() > 0 && !HasSelectedText()) {
            const qsizetype from =
                std::clamp<qsizetype>(caret_ + event->replacementStart(), 0, Length());
            anchor_ = from;
            caret_ = std::min(Length(), from + event->replacementLength());
        }
        runOn_ = false;
        Replace(commit, Change::Kind::Other);
    }
    // What is being composed shows at the caret, as the input method formats it, and is no
    // part of the text until it is committed.
    preedit_ = event->preeditString();
    preeditCursor_ = static_cast<int>(preedit_.size());
    preeditFormats_.clear();
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Selection) {
            const qsizetype start =
                std::clamp<qsizetype>(surrounding + attribute.start, 0, Length());
            SetSelection(start, attribute.length);
        } else if (attribute.type == QInputMethodEvent::Cursor) {
            preeditCursor_ = attribute.start;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = attribute.value.value<QTextFormat>().toCharFormat();
            if (format.isValid()) {
                preeditFormats_.push_back({attribute.start, attribute.length, format});
            }
        }
    }
    ++revision_;
    update();
}

qsizetype CellEditor::SurroundingStart() const {
    return std::max<qsizetype>(0, caret_ - Window());
}

QVariant CellEditor::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The text around the caret, a window of it: an input method needs no more.
    const qsizetype from = SurroundingStart();
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return CursorRect();
    case Qt::ImAnchorRectangle:
        return CursorRect();
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return static_cast<int>(caret_ - from);
    case Qt::ImAnchorPosition:
        return static_cast<int>(std::clamp<qsizetype>(anchor_, from, caret_ + Window()) - from);
    case Qt::ImSurroundingText:
        return text_.Mid(from, 2 * Window());
    case Qt::ImCurrentSelection:
        return SelectedText();
    case Qt::ImMaximumTextLength:
        return std::numeric_limits<int>::max();
    case Qt::ImHints:
        return static_cast<int>(inputMethodHints());
    default:
        return QWidget::inputMethodQuery(query);
    }
}

// ---- Mouse -----------------------------------------------------------------------------

// The middle button, too, puts the caret where it is pressed: its release pastes the X11
// selection there.
void CellEditor::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton) {
        return;
    }
    if (!preedit_.isEmpty()) {
        QGuiApplication::inputMethod()->commit();
    }
    const QPoint at = event->position().toPoint();
    if (tripleClick_.isActive() &&
        (at - tripleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
        SelectAll();
        return;
    }
    MoveCaret(PositionAt(at.x()), event->modifiers().testFlag(Qt::ShiftModifier));
}

void CellEditor::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons().testFlag(Qt::LeftButton)) {
        MoveCaret(PositionAt(event->position().toPoint().x()), true);
    }
}

void CellEditor::mouseReleaseEvent(QMouseEvent* event) {
    if (!QGuiApplication::clipboard()->supportsSelection()) {
        return;
    }
    if (event->button() == Qt::LeftButton) {
        Copy(QClipboard::Selection);
    } else if (event->button() == Qt::MiddleButton) {
        Deselect();
        Paste(QClipboard::Selection);
    }
}

void CellEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The word under the pointer, without the spaces after it.
    const qsizetype at = PositionAt(event->position().toPoint().x());
    const qsizetype start = PreviousWord(std::min(at + 1, Length()));
    qsizetype end = NextWord(start);
    while (end > at && IsSpace(end - 1)) {
        --end;
    }
    MoveCaret(start, false);
    MoveCaret(end, true);
    tripleClick_.start(QApplication::doubleClickInterval(), this);
    tripleClickAt_ = event->position().toPoint();
}

// ---- The context menu ----------------------------------------------------------------

void CellEditor::contextMenuEvent(QContextMenuEvent* event) {
    // A line edit's own menu, with its texts.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<CellEditor> self(this);
    const auto add = [menu, self](const char* text, QKeySequence::StandardKey key, bool enabled,
                                  void (CellEditor::*action)()) {
        QString caption = QCoreApplication::translate("QLineEdit", text);
        if (key != QKeySequence::UnknownKey) {
            caption += '\t' + QKeySequence(key).toString(QKeySequence::NativeText);
        }
        QAction* item = menu->addAction(caption);
        item->setEnabled(enabled);
        QObject::connect(item, &QAction::triggered, menu, [self, action] {
            if (self != nullptr) {
                (self->*action)();
            }
        });
    };
    const bool selected = HasSelectedText();
    add("&Undo", QKeySequence::Undo, undone_ < undo_.size(), &CellEditor::Undo);
    add("&Redo", QKeySequence::Redo, undone_ > 0, &CellEditor::Redo);
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, selected, &CellEditor::Cut);
    add("&Copy", QKeySequence::Copy, selected, &CellEditor::CopyToClipboard);
    add("&Paste", QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(),
        &CellEditor::PasteFromClipboard);
    add("Delete", QKeySequence::UnknownKey, selected, &CellEditor::DeleteSelected);
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll,
        Length() > 0 && SelectionEnd() - SelectionStart() < Length(), &CellEditor::SelectAll);
    menu->popup(event->globalPos());
}

void CellEditor::CopyToClipboard() {
    Copy();
}

void CellEditor::PasteFromClipboard() {
    Paste();
}

void CellEditor::DeleteSelected() {
    if (HasSelectedText()) {
        Replace(QString(), Change::Kind::Other);
    }
}

// ---- Focus and the caret's blink -------------------------------------------------------

void CellEditor::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason) &&
        !HasSelectedText()) {
        SelectAll();
    }
    RestartBlink();
    update();
    QWidget::focusInEvent(event);
}

void CellEditor::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        anchor_ = caret_;
    }
    blink_.stop();
    caretShown_ = false;
    update();
    QWidget::focusOutEvent(event);
}

void CellEditor::RestartBlink() {
    caretShown_ = hasFocus();
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (caretShown_ && flash >= 2) {
        blink_.start(flash / 2, this);
    } else {
        blink_.stop();
    }
}

void CellEditor::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blink_.timerId()) {
        caretShown_ = !caretShown_;
        update(CursorRect().adjusted(-1, 0, 1, 0));
    } else if (event->timerId() == tripleClick_.timerId()) {
        tripleClick_.stop();
    }
    QWidget::timerEvent(event);
}

// ---- Layout and drawing ----------------------------------------------------------------

QRect CellEditor::LineRect() const {
    return QRect(kHorizontalMargin, kTextTop, width() - 2 * kHorizontalMargin,
                 fontMetrics().height());
}

qsizetype CellEditor::Window() const {
    // Every character the font draws is at least a pixel wide, so twice the width in
    // characters, and some, always reaches past the right edge.
    return 2 * static_cast<qsizetype>(std::max(width(), 1)) + 16;
}

std::unique_ptr<QTextLayout> CellEditor::Layout(qsizetype from, qsizetype to) const {
    QString shown = text_.Mid(from, to - from);
    ShowAsDisplayed(shown);
    auto layout = std::make_unique<QTextLayout>(shown, font());
    if (!preedit_.isEmpty() && caret_ >= from && caret_ <= to) {
        const int at = static_cast<int>(caret_ - from);
        layout->setPreeditArea(at, preedit_);
        QList<QTextLayout::FormatRange> formats = preeditFormats_;
        for (QTextLayout::FormatRange& format : formats) {
            format.start += at;
        }
        layout->setFormats(formats);
    }
    QTextOption option = layout->textOption();
    option.setTextDirection(RightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

namespace {

// The laid-out text starts at a multiple of this many characters: a text shorter than that is
// laid out whole, as a line edit lays it out, and glyphs of fractional advance stand where
// they stood there.
constexpr qsizetype kBlock = 128;

} // namespace

qsizetype CellEditor::BlockStart(qsizetype position) const {
    const qsizetype start = position / kBlock * kBlock;
    // Never in the middle of a surrogate pair.
    return start > 0 && start < Length() && text_.At(start).isLowSurrogate() ? start - 1 : start;
}

// A line edit runs its text the way of its first strong character: right to left from a
// Hebrew or Arabic letter. That character is sought in the text's first block and window only,
// so the cost stays the same at any length.
bool CellEditor::RightToLeft() const {
    if (directionRevision_ != revision_ || !directionKnown_) {
        rightToLeft_ = text_.Mid(0, std::min(Length(), kBlock + Window())).isRightToLeft();
        directionRevision_ = revision_;
        directionKnown_ = true;
    }
    return rightToLeft_;
}

const QTextLayout& CellEditor::BaseLayout() const {
    // Laid out again only when the text, its window or the font changed: drawing, the
    // scroll and the input method's questions after one key share one layout. Right-to-left
    // text is laid out whole: its window would run the other way.
    if (RightToLeft()) {
        base_ = 0;
    }
    const qsizetype end = RightToLeft() ? Length() : std::min(Length(), base_ + kBlock + Window());
    if (layout_ == nullptr || layoutRevision_ != revision_ || layoutFrom_ != base_ ||
        layoutTo_ != end) {
        layout_ = Layout(base_, end);
        layoutRevision_ = revision_;
        layoutFrom_ = base_;
        layoutTo_ = end;
    }
    return *layout_;
}

void CellEditor::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        layout_.reset();
    }
    QWidget::changeEvent(event);
}

// As a line edit scrolls (its text area, its caret one pixel wide), with its scroll counted
// from the start of the laid-out text: a text that fits stands at the left; the caret, once it
// passes an edge, stands at that edge; and the text's end never stands left of the right edge
// while the text is wider than the area.
void CellEditor::UpdateScroll() const {
    const qreal width = LineRect().width();
    const qsizetype length = Length();
    const qsizetype window = Window();
    // A caret beyond the laid-out text (moved far, or the text changed before it) lays out
    // the text around it.
    const bool whole = RightToLeft();
    const bool leftOf = !whole && caret_ < base_;
    const bool rightOf = !whole && caret_ > base_ + kBlock + window;
    if (leftOf || rightOf) {
        base_ = BlockStart(leftOf ? caret_ : std::max<qsizetype>(0, caret_ - window));
    }
    const QTextLayout& layout = BaseLayout();
    const QTextLine line = layout.lineAt(0);
    const qreal cix = std::round(line.cursorToX(static_cast<int>(caret_ - base_ + ShownCaret())));
    const qreal widthUsed = base_ + layout.text().size() == length
                                ? std::round(line.naturalTextWidth()) + 1
                                : std::numeric_limits<qreal>::max();
    if (base_ == 0 && widthUsed <= width) {
        // A text that fits stands at its leading edge: the right one for right-to-left text.
        hscroll_ = whole ? widthUsed - width + 1 : 0;
    } else if (leftOf) {
        hscroll_ = cix;
    } else if (rightOf || cix - hscroll_ >= width) {
        hscroll_ = cix - width + 1;
    } else if (cix - hscroll_ < 0 && hscroll_ < widthUsed) {
        hscroll_ = cix;
    } else if (widthUsed - hscroll_ < width) {
        hscroll_ = widthUsed - width + 1;
    } else {
        hscroll_ = std::max<qreal>(0, hscroll_);
    }
    // The laid-out text begins less than a block before the first character that shows.
    if (whole) {
        return;
    }
    const qsizetype first = base_ + line.xToCursor(hscroll_, QTextLine::CursorOnCharacter);
    const qsizetype base = BlockStart(first);
    if (base > base_) {
        hscroll_ -= line.cursorToX(static_cast<int>(base - base_));
        base_ = base;
    }
}

CellEditor::Visible CellEditor::VisibleText() const {
    Visible visible;
    visible.from = base_ = std::min(base_, BlockStart(Length()));
    visible.layout = &BaseLayout();
    const QTextLine line = visible.layout->lineAt(0);
    const QRect lineRect = LineRect();
    // The baseline where the font's ascent puts it, whatever script the window holds.
    visible.origin = QPointF(std::round(lineRect.left() - hscroll_),
                             lineRect.top() - (std::round(line.ascent()) - fontMetrics().ascent()));
    return visible;
}

qsizetype CellEditor::PositionAt(int x) const {
    const Visible visible = VisibleText();
    const QTextLine line = visible.layout->lineAt(0);
    return visible.from + line.xToCursor(x - visible.origin.x());
}

QRect CellEditor::CursorRect() const {
    const Visible visible = VisibleText();
    const QTextLine line = visible.layout->lineAt(0);
    const qreal x = line.cursorToX(static_cast<int>(
        std::clamp<qsizetype>(caret_ - visible.from, 0, visible.layout->text().size()) +
        ShownCaret()));
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    return QRect(static_cast<int>(std::round(visible.origin.x() + x)), LineRect().top(),
                 cursorWidth, LineRect().height());
}

void CellEditor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colors = palette();
    painter.fillRect(rect(), colors.brush(QPalette::Base));
    // As a line edit's, the scroll follows the caret as it is drawn: a click lands where the
    // text stood when the user saw it.
    UpdateScroll();
    const Visible visible = VisibleText();
    const qsizetype shown = visible.layout->text().size();
    QList<QTextLayout::FormatRange> selections;
    const qsizetype start = std::clamp<qsizetype>(SelectionStart() - visible.from, 0, shown);
    const qsizetype end = std::clamp<qsizetype>(SelectionEnd() - visible.from, 0, shown);
    if (start < end) {
        QTextLayout::FormatRange selected;
        selected.start = static_cast<int>(start);
        selected.length = static_cast<int>(end - start);
        selected.format.setBackground(colors.brush(QPalette::Highlight));
        selected.format.setForeground(colors.brush(QPalette::HighlightedText));
        selections.push_back(selected);
    }
    // Like a line edit's, the clip leaves out only the pixel above the text margin.
    const QRect clip = rect().adjusted(0, 1, 0, 0);
    painter.setPen(colors.text().color());
    visible.layout->draw(&painter, visible.origin, selections, clip);
    const qsizetype caret = caret_ - visible.from;
    if (caretShown_ && hasFocus() && caret >= 0 && caret <= shown && preeditCursor_ >= 0) {
        const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
        visible.layout->drawCursor(&painter, visible.origin, static_cast<int>(caret + ShownCaret()),
                                   cursorWidth);
    }
}

} // namespace platform
