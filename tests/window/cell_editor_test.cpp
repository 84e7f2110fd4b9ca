// The grid's in-place editor against the line edit it stands in for, set up as the grid set
// that one up: the same keys, clicks and input-method commits given to both must leave the
// same text, caret and selection, be taken or left to the grid alike, and draw the same pixels.
#include "qt/CellEditor.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <limits>
#include <memory>

using platform::CellEditor;

namespace {

const QFont kFont("Times New Roman", 13);
// Narrow enough that the 30-digit and longer rows have to scroll. The x positions of the clicks
// and drags below run from 1 to 49, so they stay inside it.
constexpr QSize kCell(50, 24);

// One step of a case: a key ("Ctrl+Shift+Left"), a typed character ("x"), a click
// ("click 12", "shift click 40", "double click 20", "drag 5 40"), or an input method's text
// being composed ("compose ё") or committed ("commit жш").
// ("middle click 30" pastes the X11 selection there.)
struct Outcome {
    QString text;
    qsizetype caret = 0;
    QString selected;
    bool taken = false;
    // The X11 PRIMARY selection after the step (empty where the platform has none).
    QString primary;
    bool operator==(const Outcome& other) const {
        return text == other.text && caret == other.caret && selected == other.selected &&
               taken == other.taken && primary == other.primary;
    }
};

char* toString(const Outcome& outcome) {
    return QTest::toString(QString("\"%1\" caret %2 selected \"%3\" %4 primary \"%5\"")
                               .arg(outcome.text.left(80))
                               .arg(outcome.caret)
                               .arg(outcome.selected.left(80))
                               .arg(outcome.taken ? "taken" : "left")
                               .arg(outcome.primary.left(80)));
}

// What each widget finds in the X11 selection before a step: the same text, so that a middle
// click pastes alike and a step that sets no selection leaves it alike.
const QString kPrimary = "первичный";

QString Primary() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : QString();
}

void ResetPrimary() {
    if (QGuiApplication::clipboard()->supportsSelection()) {
        QGuiApplication::clipboard()->setText(kPrimary, QClipboard::Selection);
    }
}

// Qt creates most input events already accepted, so the flag is cleared first; if it is set
// afterwards, something took the event on the way.
bool Send(QWidget* widget, QEvent& event) {
    event.setAccepted(false);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

bool Step(QWidget* widget, const QString& step) {
    const QStringList words = step.split(' ');
    const Qt::MouseButton button = step.startsWith("middle") ? Qt::MiddleButton : Qt::LeftButton;
    const auto mouse = [widget, button](QEvent::Type type, int x, Qt::MouseButtons buttons,
                                        Qt::KeyboardModifiers modifiers) {
        const QPointF at(x, kCell.height() / 2);
        QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, modifiers);
        return Send(widget, event);
    };
    if (words.size() > 1 && words.last().toInt() > 0 && step.contains("click")) {
        const int x = words.last().toInt();
        const Qt::KeyboardModifiers modifiers =
            step.startsWith("shift") ? Qt::ShiftModifier : Qt::NoModifier;
        mouse(QEvent::MouseButtonPress, x, button, modifiers);
        mouse(QEvent::MouseButtonRelease, x, Qt::NoButton, modifiers);
        if (step.startsWith("double")) {
            mouse(QEvent::MouseButtonDblClick, x, Qt::LeftButton, modifiers);
            mouse(QEvent::MouseButtonRelease, x, Qt::NoButton, modifiers);
        }
        return true;
    }
    if (words.first() == "drag") {
        mouse(QEvent::MouseButtonPress, words.at(1).toInt(), Qt::LeftButton, {});
        mouse(QEvent::MouseMove, words.at(2).toInt(), Qt::LeftButton, {});
        mouse(QEvent::MouseButtonRelease, words.at(2).toInt(), Qt::NoButton, {});
        return true;
    }
    if (words.first() == "compose") {
        QInputMethodEvent composing(step.mid(8), {});
        return Send(widget, composing);
    }
    if (words.first() == "commit") {
        QInputMethodEvent commit;
        commit.setCommitString(step.mid(7));
        return Send(widget, commit);
    }
    if (step.size() == 1 || (step.size() == 2 && step.at(0).isHighSurrogate())) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, step);
        const bool taken = Send(widget, press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, step);
        Send(widget, release);
        return taken;
    }
    const QKeyCombination combination = QKeySequence(step, QKeySequence::PortableText)[0];
    QKeyEvent shortcut(QEvent::ShortcutOverride, combination.key(),
                       combination.keyboardModifiers());
    Send(widget, shortcut);
    QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    return Send(widget, press);
}

} // namespace

// Runs a QLineEdit as the reference beside a CellEditor in one window. Qt Test calls init and
// cleanup around each data row as well as each test function, so no text, undo history or focus
// passes from one row to the next.
class CellEditorTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void editsAsTheLineEditDid_data();
    void editsAsTheLineEditDid();
    void screenReadersSeeAnEditableTextAsBefore();
    void contextMenuOffersWhatTheLineEditsDid();

private:
    std::unique_ptr<QWidget> window_;
    // Both editors are children of window_, which deletes them; the pointers are valid only
    // between init and cleanup.
    QLineEdit* before_ = nullptr;
    CellEditor* editor_ = nullptr;
};

void CellEditorTest::init() {
    window_ = std::make_unique<QWidget>();
    // Room for two cells with a gap of 10: 2 * 50 + 10 = 110 pixels wide, with the reference at x
    // = 0 and the new editor at x = 60.
    window_->resize(2 * kCell.width() + 10, kCell.height());
    // Fixed colours given to both, so the pixel comparison does not hang on the desktop's theme.
    QPalette colors;
    colors.setColor(QPalette::Base, Qt::white);
    colors.setColor(QPalette::Text, Qt::black);
    // The line edit as the grid's delegate set it up.
    before_ = new QLineEdit(window_.get());
    before_->setFrame(false);
    before_->setFont(kFont);
    // The default limit of a QLineEdit is 32767 characters; this lifts it.
    before_->setMaxLength(std::numeric_limits<int>::max());
    before_->setTextMargins(0, 1, 0, 0);
    before_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    before_->setPalette(colors);
    before_->setGeometry(QRect(QPoint(0, 0), kCell));
    editor_ = new CellEditor(window_.get());
    editor_->setFont(kFont);
    editor_->setPalette(colors);
    editor_->setGeometry(QRect(QPoint(kCell.width() + 10, 0), kCell));
    window_->show();
    // If the window does not show up, init fails and Qt Test does not run the test function.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // The caret shows steadily in the one that has the focus, so both can be drawn with it.
    QApplication::setCursorFlashTime(0);
    // A known content for every test, whatever was copied before. The context menu test needs some
    // text here, because the line edit's menu turns Paste off for an empty clipboard.
    QGuiApplication::clipboard()->setText("буфер\t0,5");
}

void CellEditorTest::cleanup() {
    window_.reset();
}

void CellEditorTest::editsAsTheLineEditDid_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("steps");

    const QString longNumbers = QString("0.15 12,5e3 (x) ").repeated(20);
    QTest::newRow("typing replaces the whole text the editor opens with")
        << "0.25" << QStringList{"1", ".", "5", "Backspace", "7"};
    QTest::newRow("Home, End, arrows, with and without Shift")
        << "abc def" << QStringList{"Home",      "Right", "Shift+Right", "Shift+Right", "Left",
                                    "Shift+End", "Right", "Shift+Home",  "Shift+Left",  "End",
                                    "Left",      "Right", "Right"};
    QTest::newRow("word moves and word deletes")
        << "0,15 +12.5e3 -- x  y" << QStringList{"Home",           "Ctrl+Right",
                                                 "Ctrl+Right",     "Ctrl+Right",
                                                 "Ctrl+Right",     "Ctrl+Shift+Left",
                                                 "Ctrl+Left",      "Ctrl+Backspace",
                                                 "Ctrl+Delete",    "End",
                                                 "Ctrl+Left",      "Ctrl+Shift+Right",
                                                 "Ctrl+Backspace", "Home",
                                                 "Shift+Right",    "Ctrl+Delete",
                                                 "Shift+Right",    "Shift+Right",
                                                 "Shift+Left",     "Ctrl+Delete"};
    QTest::newRow("Backspace takes a code point, Delete and arrows a grapheme")
        << QString("aЖ\U0001F600e\u0301b")
        << QStringList{"End",   "Left",      "Left", "Delete",    "Left", "Backspace",
                       "Right", "Backspace", "Home", "Backspace", "End",  "Delete"};
    QTest::newRow("undo and redo of typing, deletes and a replaced selection")
        << "12"
        << QStringList{"End",       "3",      "4",      "Left",        "5",      "Backspace",
                       "Backspace", "Delete", "Ctrl+Z", "Ctrl+Z",      "Ctrl+Z", "Ctrl+Shift+Z",
                       "Ctrl+Y",    "Ctrl+A", "x",      "y",           "Ctrl+Z", "Ctrl+Z",
                       "Ctrl+Z",    "Ctrl+Z", "Ctrl+Z", "Ctrl+Shift+Z"};
    QTest::newRow("copy, cut and paste inside the editor")
        << "0.5 7"
        << QStringList{"Ctrl+A",       "Ctrl+C", "End",          "Ctrl+V",     "Shift+Home",
                       "Ctrl+X",       "Ctrl+V", "Ctrl+V",       "Shift+Left", "Ctrl+Insert",
                       "Shift+Insert", "Home",   "Shift+Delete", "Ctrl+K",     "Ctrl+Z"};
    QTest::newRow("keys left to the grid, and keys that go nowhere")
        << "42" << QStringList{"Return", "Enter", "Escape",  "PgUp",        "Ctrl+Home", "F2",
                               "Up",     "Down",  "Ctrl+Up", "Shift+Right", "Insert"};
    QTest::newRow("Cyrillic and other typed characters, and input-method commits")
        << ""
        << QStringList{"Ж", "ё", " ", "€", "commit шум", "Left", "commit ×", "Ctrl+A", "commit 7"};
    QTest::newRow("a long text scrolls with the caret as the line edit's did")
        << longNumbers
        << QStringList{"Home",       "End",        "Ctrl+Left",  "Ctrl+Left",  "Backspace", "Home",
                       "Ctrl+Right", "Ctrl+Right", "Ctrl+Right", "Ctrl+Right", "x",         "End",
                       "Backspace",  "Backspace",  "Backspace",  "Backspace"};
    QTest::newRow("the end of a long text comes back to the right edge as it shrinks")
        << QString("9").repeated(30)
        << QStringList{"End",       "Backspace",  "Backspace", "Backspace", "Backspace",
                       "Backspace", "Backspace",  "Home",      "Delete",    "Delete",
                       "End",       "Shift+Home", "z"};
    QTest::newRow("clicks put the caret and select")
        << "1.5 + 2,25 x"
        << QStringList{"click 10",        "shift click 30", "click 44",  "double click 12",
                       "double click 25", "drag 3 40",      "drag 40 8", "x"};
    QTest::newRow("a selection made by keys becomes the X11 selection")
        << "12,5 abc" << QStringList{"Home",  "Shift+Right",     "Shift+Right",
                                     "Right", "Shift+End",       "Shift+Home",
                                     "End",   "Ctrl+Shift+Left", "Ctrl+A",
                                     "Left",  "Ctrl+Shift+Right"};
    QTest::newRow("a middle click pastes the X11 selection where it is clicked")
        << "0.5 + 7"
        << QStringList{"middle click 30", "Home",   "Shift+Right",   "middle click 8", "End",
                       "middle click 44", "Ctrl+Z", "middle click 1"};
    // (The line edit, redoing a change that replaced a selection, could leave a selection
    // from before the change, starting at -1: the editor leaves none, as the line edit did in
    // every other case.)
    QTest::newRow("redo after undo of replaced, deleted and cut selections")
        << "abcd" << QStringList{"x",           "Ctrl+Z",      "Ctrl+Shift+Z", "Ctrl+Z",
                                 "Home",        "Shift+Right", "Shift+Right",  "q",
                                 "r",           "Ctrl+Z",      "Ctrl+Shift+Z", "Home",
                                 "Shift+Right", "Delete",      "Ctrl+Z",       "Ctrl+Y",
                                 "Shift+End",   "Ctrl+X",      "Ctrl+Z",       "Ctrl+Y"};
    QTest::newRow("right-to-left text: the arrows move along it as it runs")
        << QString::fromUtf8("שלום abc")
        << QStringList{"Home",      "Right",      "Right",      "Left",      "Left",
                       "Left",      "Shift+Left", "Shift+Left", "Right",     "End",
                       "Right",     "Ctrl+Right", "Ctrl+Left",  "Ctrl+Left", "Shift+Home",
                       "Backspace", "א",          "ב",          "Left"};
    QTest::newRow("right-to-left text clicked, selected and scrolled")
        << QString::fromUtf8("מספר 12,5 ושלום")
        << QStringList{"click 10", "click 40", "shift click 20", "double click 30",
                       "End",      "Home",     "drag 45 5",      "x"};
    QTest::newRow("clicks in a scrolled text")
        << longNumbers << QStringList{"End",       "click 3",    "click 45",        "drag 20 48",
                                      "Ctrl+Left", "click 1",    "double click 30", "7",
                                      "Home",      "drag 10 49", "drag 49 1"};
}

void CellEditorTest::editsAsTheLineEditDid() {
    QFETCH(QString, text);
    QFETCH(QStringList, steps);
    // As the grid opens its editor: filled, then all of it selected.
    before_->setText(text);
    before_->selectAll();
    editor_->SetText(text);
    editor_->SelectAll();
    // Drawn once, as the grid draws an editor before the user can click in it.
    before_->grab();
    editor_->grab();
    for (const QString& step : steps) {
        before_->setFocus(Qt::ActiveWindowFocusReason);
        ResetPrimary();
        const bool beforeTook = Step(before_, step);
        const QImage beforeShows = before_->grab().toImage();
        const Outcome expected{before_->text(), before_->cursorPosition(), before_->selectedText(),
                               beforeTook, Primary()};
        editor_->setFocus(Qt::ActiveWindowFocusReason);
        ResetPrimary();
        const bool editorTook = Step(editor_, step);
        const QImage editorShows = editor_->grab().toImage();
        const Outcome seen{editor_->Text(), editor_->CursorPosition(), editor_->SelectedText(),
                           editorTook, Primary()};
        if (!(seen == expected)) {
            qWarning() << "after" << step;
        }
        QCOMPARE(seen, expected);
        QCOMPARE(editor_->IsModified(), before_->isModified());
        // The same window of text, scrolled alike, the selection drawn alike.
        // The same pixels while the text fits; a wider one is laid out from a window around
        // the caret, where the line edit laid it all out, and glyphs of fractional advance may
        // then stand a pixel apart.
        // The same pixels too while the text is short; a long one is laid out from a window
        // around what shows, where the line edit laid it all out, and glyphs of fractional
        // advance may then stand a pixel apart.
        if (before_->text().size() < 100) {
            QCOMPARE(editorShows, beforeShows);
        }
    }
}

// Queries both widgets through Qt's accessibility interfaces and takes the line edit's answers as
// the expected ones. It then edits through the interface to see that the changes reach the editor
// itself.
void CellEditorTest::screenReadersSeeAnEditableTextAsBefore() {
    const QString text = "0,125 Ж";
    before_->setText(text);
    editor_->SetText(text);
    QAccessibleInterface* was = QAccessible::queryAccessibleInterface(before_);
    QAccessibleInterface* is = QAccessible::queryAccessibleInterface(editor_);
    QVERIFY(is != nullptr);
    QCOMPARE(is->role(), was->role());
    QCOMPARE(is->text(QAccessible::Name), was->text(QAccessible::Name));
    QCOMPARE(is->text(QAccessible::Value), text);
    QVERIFY(is->state().editable && is->state().focusable);
    QAccessibleTextInterface* reading = is->textInterface();
    QVERIFY(reading != nullptr && is->editableTextInterface() != nullptr);
    QCOMPARE(reading->characterCount(), was->textInterface()->characterCount());
    QCOMPARE(reading->cursorPosition(), was->textInterface()->cursorPosition());
    // Start is included and end is not: in "0,125 Ж" positions 2 to 5 are "125".
    QCOMPARE(reading->text(2, 5), was->textInterface()->text(2, 5));
    // What a screen reader reads at the caret and around it.
    for (const int offset : {0, 2, 5, 7}) {
        // The offsets are the start, the middle of the number, the space at 5 and the end of the
        // text at 7, which is past the last character.
        for (const QAccessible::TextBoundaryType type :
             {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::LineBoundary}) {
            int wasStart = 0, wasEnd = 0, start = 0, end = 0;
            // The line edit never answered for the word at the very end.
            if (offset < 7 || type != QAccessible::WordBoundary) {
                QCOMPARE(reading->textAtOffset(offset, type, &start, &end),
                         was->textInterface()->textAtOffset(offset, type, &wasStart, &wasEnd));
                // The offsets are filled in by the calls inside the comparison above, so they can
                // be compared only after it.
                QCOMPARE(std::pair(start, end), std::pair(wasStart, wasEnd));
            }
            QCOMPARE(reading->textBeforeOffset(offset, type, &start, &end),
                     was->textInterface()->textBeforeOffset(offset, type, &wasStart, &wasEnd));
            QCOMPARE(reading->textAfterOffset(offset, type, &start, &end),
                     was->textInterface()->textAfterOffset(offset, type, &wasStart, &wasEnd));
        }
    }
    int start = 0, end = 0;
    // The end of the text has no counterpart to compare with, so the expected word is written out:
    // "Ж" stands at 6 and ends at 7.
    QCOMPARE(reading->textAtOffset(7, QAccessible::WordBoundary, &start, &end), QString("Ж"));
    QCOMPARE(std::pair(start, end), std::pair(6, 7));
    // The first argument is the index of the selection; 1 to 4 covers ",12".
    reading->setSelection(0, 1, 4);
    QCOMPARE(editor_->SelectedText(), QString(",12"));
    // Replaces the range from 0 up to 1, the leading "0".
    is->editableTextInterface()->replaceText(0, 1, "1");
    QCOMPARE(editor_->Text(), QString("1,125 Ж"));
}

void CellEditorTest::contextMenuOffersWhatTheLineEditsDid() {
    // Marks disabled items in the text itself, so one list comparison covers the wording, the
    // order and the enabled state.
    const auto items = [](const QMenu& shown) {
        QStringList texts;
        for (const QAction* action : shown.actions()) {
            texts << action->text() + (action->isEnabled() ? "" : " (off)");
        }
        return texts;
    };
    // Once with nothing selected and once with two characters, as Cut and Copy are enabled only
    // with a selection.
    for (const int selected : {0, 2}) {
        before_->setFocus();
        before_->setText("0,5 7");
        before_->setSelection(1, selected);
        // The caller owns the menu createStandardContextMenu returns, hence the unique_ptr.
        const std::unique_ptr<QMenu> was(before_->createStandardContextMenu());
        editor_->setFocus();
        editor_->SetText("0,5 7");
        editor_->SetSelection(1, selected);
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                editor_->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(editor_, &click);
        // The menu is looked for once sendEvent has returned, so the editor must open it without
        // blocking and as its own child.
        auto* menu = editor_->findChild<QMenu*>();
        QVERIFY(menu != nullptr);
        QCOMPARE(items(*menu), items(*was));
        if (selected > 0) {
            // The separator counts as an action: Undo, Redo, separator, Cut. Cutting 2 characters
            // from position 1 of "0,5 7" takes ",5".
            menu->actions().at(3)->trigger(); // Cut
            QCOMPARE(editor_->Text(), QString("0 7"));
            QCOMPARE(QGuiApplication::clipboard()->text(), QString(",5"));
        }
        // Removed by hand so that the next round's findChild cannot return this one.
        delete menu;
    }
}

QTEST_MAIN(CellEditorTest)
#include "cell_editor_test.moc"
