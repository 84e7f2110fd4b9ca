// The contract's driver on the Qt layer: Qt Test's mouse and keys through the window system,
// the boxes found as the active modal widget, what Qt's accessibility tells a screen reader.
#define QTEST_QPA_MOUSE_HANDLING
#include "../Driver.h"
#include "QtWidgets.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

namespace contract {

namespace {

// Left breaks out to the return after the switch, so the function returns on every path and a
// value outside the enumerators becomes the left button. QtKey and QtModifiers are built the same
// way, ending in Space and in no modifier.
Qt::MouseButton QtButton(Button button) {
    switch (button) {
    case Button::Right:
        return Qt::RightButton;
    case Button::Middle:
        return Qt::MiddleButton;
    case Button::Left:
        break;
    }
    return Qt::LeftButton;
}

Qt::Key QtKey(Key key) {
    switch (key) {
    // The main keyboard's Enter; Qt has a separate Key_Enter for the one on the keypad.
    case Key::Enter:
        return Qt::Key_Return;
    case Key::Escape:
        return Qt::Key_Escape;
    case Key::Tab:
        return Qt::Key_Tab;
    case Key::Left:
        return Qt::Key_Left;
    case Key::Right:
        return Qt::Key_Right;
    case Key::Up:
        return Qt::Key_Up;
    case Key::Down:
        return Qt::Key_Down;
    case Key::Home:
        return Qt::Key_Home;
    case Key::End:
        return Qt::Key_End;
    case Key::F2:
        return Qt::Key_F2;
    case Key::C:
        return Qt::Key_C;
    case Key::V:
        return Qt::Key_V;
    case Key::Space:
        break;
    }
    return Qt::Key_Space;
}

Qt::KeyboardModifiers QtModifiers(Held held) {
    switch (held) {
    case Held::Shift:
        return Qt::ShiftModifier;
    case Held::Control:
        return Qt::ControlModifier;
    case Held::Alt:
        return Qt::AltModifier;
    case Held::None:
        break;
    }
    return Qt::NoModifier;
}

// Counts the presses that reach a widget of the window.
class PressCounter : public QObject {
public:
    explicit PressCounter(QWidget& window) : window_(window) {
        // A filter on the application object sees events before their receivers do, whichever
        // widget they go to, so child widgets need no filter of their own.
        QApplication::instance()->installEventFilter(this);
    }
    ~PressCounter() override { QApplication::instance()->removeEventFilter(this); }
    int presses = 0;

protected:
    // A press that a widget ignores is passed on to its parent and comes through here again, so
    // one press may count more than once. Only zero against non-zero has a meaning.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window system's events also pass through here addressed to a QWindow; the cast
        // yields null for those, so a press that stops at the window and reaches no widget is not
        // counted.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::MouseButtonPress && widget != nullptr &&
            widget->window() == &window_) {
            ++presses;
        }
        // False lets the event go on to its receiver: the counter watches and never swallows a
        // press.
        return false;
    }

private:
    QWidget& window_;
};

// Every other window of the program, pressed in the middle through the window system's input
// path, lets no press reach its widgets.
bool OthersBlocked(const QWidget& box) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Hidden windows cannot take a press, and a tooltip is no window the user works in;
        // neither says anything about whether the box is modal.
        if (window == &box || !window->isVisible() || window->windowType() == Qt::ToolTip) {
            continue;
        }
        // A fresh counter for each window starts again from zero and is removed before the next
        // window is pressed.
        PressCounter counter(*window);
        const QPoint middle = window->rect().center();
        // QTEST_QPA_MOUSE_HANDLING, defined before QTest is included, sends this through the
        // window, where Qt holds back input to windows blocked by a modal one. Without it the
        // press would go straight to the widget and the blocking would not be tested.
        QTest::mousePress(window, Qt::LeftButton, {}, middle);
        QTest::mouseRelease(window, Qt::LeftButton, {}, middle);
        if (counter.presses != 0) {
            return false;
        }
    }
    // Also the result when the box is the only visible window.
    return true;
}

std::string Text(const QString& text) {
    return text.toStdString();
}

// Captions are compared without their mnemonic marks, so "&OK" is found as "OK". text() returns a
// copy, so removing the mark leaves the button as it is. Null when no button has the caption.
QAbstractButton* ButtonOf(QDialog& box, const QString& caption) {
    for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
        if (button->text().remove('&') == caption) {
            return button;
        }
    }
    return nullptr;
}

// Notes and answers the modal boxes as they open, from the boxes' own loops.
class Answerer : public QObject {
public:
    Answerer(std::deque<Answer> answers, const std::function<void(const SeenBox&)>& seen)
        : answers_(std::move(answers)), seen_(seen) {
        // A modal box runs its own event loop inside the call that opened it. The timer keeps
        // firing in that loop, which is how Look gets to run while the action under test is still
        // blocked.
        connect(&timer_, &QTimer::timeout, this, &Answerer::Look);
        timer_.start(5);
    }

    std::vector<SeenBox> boxes;

private:
    void Look() {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Most ticks end here: no modal box, one not yet shown, or the one already dealt with.
        // answered_ is a QPointer, which turns null when its dialog is destroyed, so a later box
        // allocated at the same address still counts as new.
        if (box == nullptr || !box->isVisible() || box == answered_) {
            return;
        }
        answered_ = box;
        SeenBox seen;
        seen.caption = Text(box->windowTitle());
        // Probed before the answer, while the box is still open and modal.
        seen.othersBlocked = OthersBlocked(*box);
        QLineEdit* edit = box->findChild<QLineEdit*>();
        // The specific kinds come first, as they can tell their own text; any other dialog gives
        // the text of the first label found in it, or none.
        if (auto* message = qobject_cast<QMessageBox*>(box)) {
            seen.text = Text(message->text());
        } else if (auto* input = qobject_cast<QInputDialog*>(box)) {
            seen.text = Text(input->labelText());
        } else if (auto* label = box->findChild<QLabel*>()) {
            seen.text = Text(label->text());
        }
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
            if (button->isVisible()) {
                seen.buttons.push_back(Text(button->text().remove('&')));
            }
        }
        // Read before anything is typed, since typing replaces the selection.
        if (edit != nullptr) {
            seen.selected = Text(edit->selectedText());
        }
        // An empty std::function would throw when called, so the callback is optional. It runs
        // while the box is still open and unanswered.
        if (seen_) {
            seen_(seen);
        }
        // Answers are used up in the order the boxes open; once they run out, each further box
        // gets a default Answer.
        const Answer answer = answers_.empty() ? Answer{} : answers_.front();
        if (!answers_.empty()) {
            answers_.pop_front();
        }
        // Both ways rely on the selection: with all of "abc" selected, typing "x" leaves "x" and
        // Backspace leaves an empty field. With nothing selected, Backspace would take away one
        // character at most.
        if (edit != nullptr && !answer.keep) {
            if (answer.typed.empty()) {
                QTest::keyClick(edit, Qt::Key_Backspace);
            } else {
                QTest::keyClicks(edit, QString::fromStdString(answer.typed));
            }
        }
        // Leaving the box may destroy it; the QPointer then reads as null, and the check after the
        // switch does not touch a dead dialog.
        QPointer<QDialog> open = box;
        switch (answer.leave) {
        case Answer::Leave::Ok:
        case Answer::Leave::Cancel:
            // If the box has no such button, nothing is clicked and the box is still open at the
            // check after the switch.
            if (QAbstractButton* button =
                    ButtonOf(*box, answer.leave == Answer::Leave::Ok ? "OK" : "Cancel")) {
                button->click();
            }
            break;
        case Answer::Leave::TitleBar:
            box->close();
            break;
        case Answer::Leave::Enter:
        case Answer::Leave::Escape: {
            // To the box's focus, which the window manager may not have made the
            // application's yet.
            QWidget* focus = box->focusWidget() != nullptr ? box->focusWidget() : box;
            QTest::keyClick(focus,
                            answer.leave == Answer::Leave::Enter ? Qt::Key_Return : Qt::Key_Escape);
            break;
        }
        }
        // The answer did not close the box. That is recorded, and the box is then closed by force,
        // because its loop would otherwise go on and the action would never return.
        if (open != nullptr && open->isVisible()) {
            seen.leftAsAnswered = false;
            open->done(QDialog::Rejected);
        }
        // Stored last, so that the copy kept for the caller has the final leftAsAnswered.
        boxes.push_back(seen);
    }

    QTimer timer_;
    QPointer<QDialog> answered_;
    std::deque<Answer> answers_;
    std::function<void(const SeenBox&)> seen_;
};

// Qt owns the interface and keeps it in its cache, so callers must not delete it. It may be null,
// which they check.
QAccessibleInterface* AccessibleInterface(const platform::TControl& control) {
    return QAccessible::queryAccessibleInterface(platform::Handle(control));
}

// Goes one level deep: a submenu adds its own caption but not its items. A null menu adds nothing.
void AddMenuTexts(QAccessibleInterface* menu, std::vector<std::string>& texts) {
    for (int child = 0; menu != nullptr && child < menu->childCount(); ++child) {
        QAccessibleInterface* item = menu->child(child);
        texts.push_back(Text(item->text(QAccessible::Name)));
    }
}

class QtDriver : public Driver {
public:
    void Press(const platform::TControl& control, int x, int y, Button button) override {
        // The point is relative to the control, but delivery goes through its window to whichever
        // child lies there; for a scroll area that is its viewport.
        QTest::mousePress(platform::Handle(control), QtButton(button), {}, QPoint(x, y));
    }
    void Release(const platform::TControl& control, int x, int y, Button button) override {
        QTest::mouseRelease(platform::Handle(control), QtButton(button), {}, QPoint(x, y));
    }
    void Drag(const platform::TControl& control, int x, int y) override {
        // Meant to come between Press and Release: Qt Test remembers the pressed button and sends
        // it as held with the move. With no press before it, this is a plain hover.
        QTest::mouseMove(platform::Handle(control), QPoint(x, y));
    }
    void DoubleClick(const platform::TControl& control, int x, int y, Button button) override {
        QTest::mouseDClick(platform::Handle(control), QtButton(button), {}, QPoint(x, y));
    }
    // On an X server, the pointer moved and pressed there by the server's test extension, so the
    // window manager and the layer see it as they see a user's; offscreen, Qt's own input path.
    void ClickOnScreen(const platform::TControl& control, int x, int y) override {
        QWidget* widget = platform::Handle(control);
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(x, y));
            return;
        }
        // xdotool moves the pointer in screen coordinates. The call returns when the tool has
        // ended, with the click possibly still waiting to be read, so the caller has to pump
        // before looking for its effect.
        const QPoint at = widget->mapToGlobal(QPoint(x, y));
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QString::number(at.x()),
                           QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    }
    void Type(Key key, Held held) override {
        // Without a focus widget the key goes to the active window.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : QApplication::activeWindow(), QtKey(key),
                        QtModifiers(held));
    }
    void TypeText(const std::string& text) override {
        for (const QChar character : QString::fromStdString(text)) {
            // Looked up again for each character, because the first may move the focus. Typing
            // "0.5" into a grid cell sends "0" to the grid, which opens the editor; after the
            // Pump, "." and "5" go to that editor.
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClicks(focus != nullptr ? focus : QApplication::activeWindow(),
                             QString(character));
            Pump();
        }
    }

    void SetClipboard(const std::string& text) override {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    }
    std::string Clipboard() override { return QGuiApplication::clipboard()->text().toStdString(); }
    ScrollBars ScrollBarsOf(const platform::TControl& grid) override {
        const auto* view = qobject_cast<QAbstractScrollArea*>(platform::Handle(grid));
        return {view->horizontalScrollBar()->isVisible(), view->verticalScrollBar()->isVisible()};
    }
    bool CellInView(const platform::TControl& grid, int column, int row) override {
        const auto* view = qobject_cast<QTableView*>(platform::Handle(grid));
        // visualRect is in the viewport's coordinates, hence the comparison with the viewport's
        // rectangle. The whole cell must fit: in a viewport 300 wide, a cell from 260 to 323 is
        // not in view.
        const QRect cell = view->visualRect(view->model()->index(row, column));
        return view->viewport()->rect().contains(cell);
    }
    std::string TooltipAt(const platform::TControl& control, int x, int y) override {
        QWidget* widget = platform::Handle(control);
        // The pointer first leaves the control and any tooltip is given time to close; otherwise
        // one left from an earlier call would satisfy the second wait. When none appears, the call
        // takes that wait's full two seconds and returns an empty string.
        QTest::mouseMove(widget, QPoint(-5, -5));
        (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
        QTest::mouseMove(widget, QPoint(x, y));
        return QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000)
                   ? QToolTip::text().toStdString()
                   : std::string();
    }

    std::vector<SeenBox> Answering(const std::function<void()>& action, std::deque<Answer> answers,
                                   const std::function<void(const SeenBox&)>& seen) override {
        // Boxes are answered only while this object lives, so the action must not return before
        // its boxes are closed.
        Answerer answerer(std::move(answers), seen);
        action();
        return answerer.boxes;
    }

    bool OnScreen(const platform::TForm& form) override {
        return platform::Handle(form)->isVisible();
    }
    bool IsActive(const platform::TForm& form) override {
        return QApplication::activeWindow() == platform::Handle(form);
    }
    // The window's place and the window manager's frame as they are now: the widget keeps its
    // own copy of the frame, taken at its last move or resize, and a window placed by a frame
    // already known is neither moved nor resized when the manager frames it.
    Bounds Frame(const platform::TForm& form) override {
        // windowHandle() is null until the native window has been created, so the form must have
        // been shown before.
        const QRect frame = platform::Handle(form)->windowHandle()->frameGeometry();
        return {frame.x(), frame.y(), frame.width(), frame.height()};
    }
    Bounds WorkArea() override {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        return {area.x(), area.y(), area.width(), area.height()};
    }
    Bounds ClientArea(const platform::TForm& form) override {
        const QWidget* client = platform::ClientArea(form);
        return {0, 0, client->width(), client->height()};
    }
    // As a window manager moves it: the window learns its new place from the window system.
    void MoveFrameTo(const platform::TForm& form, int x, int y) override {
        QWindow* window = platform::Handle(form)->windowHandle();
        const QMargins frame = window->frameMargins();
        // setPosition places the area inside the frame, so the margins are added: with a frame 4
        // wide at the left and 30 high at the top, moving to (100, 50) sets (104, 80).
        window->setPosition(x + frame.left(), y + frame.top());
        QTest::qWait(300);
    }
    void CloseFromTitleBar(const platform::TForm& form) override {
        platform::Handle(form)->close();
    }
    void SetMinimised(const platform::TForm& form, bool minimised) override {
        QWidget* window = platform::Handle(form);
        // Changes the minimised bit alone, so a maximised window that is minimised and restored
        // comes back maximised.
        window->setWindowState(minimised ? window->windowState() | Qt::WindowMinimized
                                         : window->windowState() & ~Qt::WindowMinimized);
    }
    bool IsMinimised(const platform::TForm& form) override {
        return platform::Handle(form)->isMinimized();
    }
    bool BoxInFront() override {
        // Being modal is not enough: the box must also be the active window and hold the focus.
        // With no focus widget, isAncestorOf gets null and returns false.
        QWidget* box = QApplication::activeModalWidget();
        return box != nullptr && box->isActiveWindow() &&
               box->isAncestorOf(QApplication::focusWidget());
    }

    Rgb PixelAt(const platform::TForm& form, int x, int y) override {
        // grab() renders the widget itself, so windows lying over the form do not affect the
        // colour.
        const QColor colour = platform::ClientArea(form)->grab().toImage().pixelColor(x, y);
        return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                static_cast<std::uint8_t>(colour.blue())};
    }
    Accessible AccessibleOf(const platform::TControl& control) override {
        Accessible seen;
        QAccessibleInterface* accessible = AccessibleInterface(control);
        if (accessible == nullptr) {
            return seen;
        }
        seen.name = Text(accessible->text(QAccessible::Name));
        seen.value = Text(accessible->text(QAccessible::Value));
        seen.role = accessible->role() == QAccessible::Button         ? Role::PushButton
                    : accessible->role() == QAccessible::EditableText ? Role::EditableText
                                                                      : Role::Other;
        return seen;
    }
    void DoDefaultAction(const platform::TControl& control) override {
        QAccessibleInterface* accessible = AccessibleInterface(control);
        if (accessible != nullptr && accessible->actionInterface() != nullptr) {
            accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
    }
    // As the menu bar's and the menus' accessible items name them: the captions as shown.
    std::vector<std::string> MenuTexts(const platform::TForm& form) override {
        std::vector<std::string> texts;
        auto* bar = platform::Handle(form)->findChild<QMenuBar*>();
        if (bar == nullptr) {
            return texts;
        }
        QAccessibleInterface* barItems = QAccessible::queryAccessibleInterface(bar);
        for (int item = 0; barItems != nullptr && item < barItems->childCount(); ++item) {
            texts.push_back(Text(barItems->child(item)->text(QAccessible::Name)));
            // The bar's accessible children follow the order of its actions, so one index serves
            // both. Each caption is followed by its menu's: a bar of A, holding x and y, and B
            // gives A, x, y, B.
            if (QMenu* menu = bar->actions().value(item)->menu()) {
                AddMenuTexts(QAccessible::queryAccessibleInterface(menu), texts);
            }
        }
        return texts;
    }

    // Handles what is already pending and returns without waiting for more.
    void Pump() override { QCoreApplication::processEvents(); }
    bool PumpUntil(const std::function<bool()>& done) override {
        // Runs events and tests the condition again until it holds or five seconds pass. A
        // condition that holds at the outset returns at once, so it shows nothing about input
        // still on its way.
        return QTest::qWaitFor(done, 5000);
    }
};

} // namespace

Driver& TheDriver() {
    static QtDriver driver;
    return driver;
}

} // namespace contract
