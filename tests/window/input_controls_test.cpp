// The layer's input controls: the one-line edit field, the OK kind of bit button with its
// default-button rule, and the modal text-input dialog.
#include "FormFixture.h"
#include "InputDialogAnswerer.h"
#include "ModalBoxWatcher.h"
#include "QtWidgets.h"
#include "UserInput.h"
#include "platform/Application.h"
#include "platform/BitBtn.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/InputQuery.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>

namespace {

// The columns of the button's picture holding glyph pixels (clearly green) and caption pixels
// (dark and not green).
struct Columns {
    // The left edges start above any expected column and the right edges below zero, so the first
    // matching pixel replaces both. A right edge still at -1 means that nothing of that kind was
    // found.
    int glyphLeft = 10000, glyphRight = -1, captionLeft = 10000, captionRight = -1;
};

// Widens each pair of edges pixel by pixel. Dark pixels in the outer three rows and columns don't
// count, so a dark frame is not taken for the caption.
Columns ColumnsOf(const QImage& picture) {
    Columns found;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            // Green must lead both other channels by more than 60: (0, 128, 0) counts as glyph,
            // while (70, 120, 70) does not and, with green above 90, is no caption pixel either.
            if (pixel.green() > pixel.red() + 60 && pixel.green() > pixel.blue() + 60) {
                found.glyphLeft = std::min(found.glyphLeft, x);
                found.glyphRight = std::max(found.glyphRight, x);
            } else if (pixel.red() < 90 && pixel.green() < 90 && pixel.blue() < 90 && x > 2 &&
                       x < picture.width() - 3 && y > 2 && y < picture.height() - 3) {
                found.captionLeft = std::min(found.captionLeft, x);
                found.captionRight = std::max(found.captionRight, x);
            }
        }
    }
    return found;
}

} // namespace

class InputControlsTest : public FormFixture {
    Q_OBJECT

public:
    InputControlsTest() : FormFixture(300, 200) {}

private slots:
    // Qt Test runs init and cleanup around each test function, and around each row of a
    // data-driven one.
    void init();
    void cleanup();

    void editTakesAnyTextOfAnyLength();
    void okButtonShowsGlyphAndCaptionCentred();
    void okButtonIsTheDefaultOfItsWindow_data();
    void okButtonIsTheDefaultOfItsWindow();
    void inputQueryAsItOpens();

private:
    std::unique_ptr<InputDialogAnswerer> answerer_;
};

void InputControlsTest::init() {
    FormFixture::init();
    form_->SetFont({"Arial", 19, false});
    answerer_ = std::make_unique<InputDialogAnswerer>();
}

void InputControlsTest::cleanup() {
    // Undoes init in reverse: the answerer goes before the fixture's own cleanup.
    answerer_.reset();
    FormFixture::cleanup();
}

void InputControlsTest::editTakesAnyTextOfAnyLength() {
    platform::TEdit edit(*form_);
    QCOMPARE(edit.Color(), platform::clWindow);
    // Beyond Qt's own default limit of 32767 characters.
    const std::string longName(40000, 'x');
    // A field still at Qt's default limit would cut this text short and fail the comparison.
    edit.SetText(longName);
    QCOMPARE(edit.Text(), longName);
    // The leading and trailing spaces must survive, as must the two-byte UTF-8 letters.
    edit.SetText("  Сельское хозяйство ");
    QCOMPARE(edit.Text(), std::string("  Сельское хозяйство "));
    edit.SetText("");
    TypeText(Handle(edit), "Лёгкая промышленность");
    QCOMPARE(edit.Text(), std::string("Лёгкая промышленность"));
}

void InputControlsTest::okButtonShowsGlyphAndCaptionCentred() {
    platform::TBitBtn button(*form_);
    button.SetBounds(10, 10, 97, 33);
    button.SetKind(platform::TBitBtnKind::OK);
    QCOMPARE(button.Caption(), std::string("OK"));
    form_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Handle(*form_)));

    const Columns found = ColumnsOf(Handle(button)->grab().toImage());
    // These two checks come before the arithmetic, which would otherwise work on the starting
    // values 10000 and -1.
    QVERIFY2(found.glyphRight >= 0, "no check mark drawn");
    QVERIFY2(found.captionRight >= 0, "no caption drawn");
    // The glyph left of the caption, a few pixels apart (4 and the letter's own bearing).
    const int gap = found.captionLeft - found.glyphRight - 1;
    // Counts the free columns between the two: a glyph ending at 30 and a caption starting at 36
    // leave 5, which passes.
    QVERIFY2(gap >= 3 && gap <= 7, qPrintable(QString("gap %1").arg(gap)));
    const int leftMargin = found.glyphLeft;
    // The last column is Width() - 1, so with a width of 97 a caption ending at 80 leaves 16
    // columns.
    const int rightMargin = button.Width() - 1 - found.captionRight;
    QVERIFY2(std::abs(leftMargin - rightMargin) <= 3,
             qPrintable(QString("margins %1 and %2").arg(leftMargin).arg(rightMargin)));
}

void InputControlsTest::okButtonIsTheDefaultOfItsWindow_data() {
    QTest::addColumn<bool>("focusOnButton");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("clicks");

    // The other keys and modifiers are the contract's (tests/platform); the keypad's Enter is
    // a key of its own only in Qt's words.
    QTest::newRow("keypad Enter in the edit field")
        << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
}

// The row leaves the focus on the edit field, so the click has to come from the button's default
// rule and not from its own key handling.
void InputControlsTest::okButtonIsTheDefaultOfItsWindow() {
    QFETCH(bool, focusOnButton);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, clicks);
    platform::TEdit edit(*form_);
    edit.SetBounds(10, 10, 150, 25);
    platform::TBitBtn button(*form_);
    button.SetBounds(10, 50, 97, 33);
    button.SetKind(platform::TBitBtnKind::OK);
    int clicked = 0;
    button.OnClick = [&clicked] { ++clicked; };
    form_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Handle(*form_)));
    // The cast gives both branches a common type; target refers to the control itself.
    platform::TControl& target = focusOnButton ? static_cast<platform::TControl&>(button) : edit;
    target.SetFocus();
    QTest::keyClick(Handle(target), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicked, clicks);
    QVERIFY(form_->Visible());
}

void InputControlsTest::inputQueryAsItOpens() {
    std::string value = "2";
    // Set beforehand, because InputQuery is modal and returns only once the dialog has been left.
    answerer_->Leaving(Leave::Cancel);
    platform::InputQuery("Отрасли экономики", "Введите, пожалуйста, количество отраслей (2-5)",
                         value);
    // Its caption, prompt, selection, buttons and modality are the contract's (tests/platform).
    QCOMPARE(answerer_->dialogs.size(), std::size_t(1));
    // The size check above ends the test on a mismatch, so front() is never called on an empty
    // list.
    const SeenInputDialog& seen = answerer_->dialogs.front();
    QVERIFY(seen.promptWraps);
    QCOMPARE(seen.text, QString("2"));
    QCOMPARE(seen.maxLength, 255);
    QCOMPARE(seen.defaultButton, QString("OK"));
    QVERIFY(seen.centredOnDesktop);
}

// The moc include must stay at the end of this source, since the Q_OBJECT class is defined here
// and not in a header.
QTEST_MAIN(InputControlsTest)
#include "input_controls_test.moc"
