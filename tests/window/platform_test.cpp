// What the Qt layer's own tests keep beside the contract every layer keeps (tests/platform):
// the activation as a window manager moves it, minimising, a menu item gone before its window,
// the error report's box as Qt shows it, and a blocked window handing the activation to its box.
#include "ModalBoxWatcher.h"
#include "QtWidgets.h"
#include "UserInput.h"
#include "platform/Application.h"
#include "platform/ErrorReport.h"
#include "platform/Form.h"
#include "platform/Menu.h"
#include "platform/MessageBoxes.h"
#include "platform/Panel.h"
#include "platform/Timer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using platform::Application;
using platform::TForm;

namespace {

TForm* mainForm = nullptr;
TForm* otherForm = nullptr;
TForm* thirdForm = nullptr;

struct Counts {
    int shows = 0;
    int hides = 0;
};

void CountHandlers(TForm& form, Counts& counts) {
    form.OnShow = [&counts] { ++counts.shows; };
    form.OnHide = [&counts] { ++counts.hides; };
}

} // namespace

class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void hidingPassesActivationToTheTopmostOtherWindow();
    void minimisingTheMainWindowTakesTheOthersAlong();
    void restoringGivesTheActivationBack_data();
    void restoringGivesTheActivationBack();
    void aMenuItemGoneBeforeItsWindowRunsNothing();
    void errorReportIsAStopBoxInTheMiddleWithoutMinimise();
    void blockedWindowHandsActivationToTheBox_data();
    void blockedWindowHandsActivationToTheBox();

private:
    std::unique_ptr<platform::TApplication> application_;
};

void PlatformTest::initTestCase() {
    application_ = std::make_unique<platform::TApplication>();
    Application->SetTitle("Layer test");
    QVERIFY(!QApplication::quitOnLastWindowClosed());
}

void PlatformTest::cleanup() {
    Application->DestroyForms();
    QVERIFY(mainForm == nullptr && otherForm == nullptr && thirdForm == nullptr);
}

void PlatformTest::hidingPassesActivationToTheTopmostOtherWindow() {
    Application->CreateForm(mainForm);
    Application->CreateForm(otherForm);
    Application->CreateForm(thirdForm);
    otherForm->Show();
    mainForm->Show(); // the main window is not the topmost but for the third
    thirdForm->Show();
    QTRY_COMPARE(QApplication::activeWindow(), Handle(*thirdForm));
    thirdForm->Hide();
    QTRY_COMPARE(QApplication::activeWindow(), Handle(*mainForm));
}

void PlatformTest::minimisingTheMainWindowTakesTheOthersAlong() {
    Application->CreateForm(mainForm);
    Application->CreateForm(otherForm);
    Application->CreateForm(thirdForm); // stays hidden
    Counts counts;
    CountHandlers(*otherForm, counts);
    mainForm->Show();
    otherForm->Show();

    SetMinimised(Handle(*mainForm), true);
    QVERIFY(Handle(*otherForm)->isMinimized());
    QVERIFY(!Handle(*thirdForm)->isVisible());
    SetMinimised(Handle(*mainForm), false);
    QVERIFY(!Handle(*otherForm)->isMinimized());

    SetMinimised(Handle(*otherForm), true);
    QVERIFY(!Handle(*mainForm)->isMinimized());
    QCOMPARE(counts.shows, 1);
    QCOMPARE(counts.hides, 0);
}

void PlatformTest::restoringGivesTheActivationBack_data() {
    QTest::addColumn<bool>("minimisedWasActive");
    QTest::newRow("the minimised window was active") << true;
    QTest::newRow("another window was active") << false;
}

// The table window minimised while the help window is open, as a window manager does it: the
// activation passes to the other window, and the restored window is activated.
void PlatformTest::restoringGivesTheActivationBack() {
    QFETCH(bool, minimisedWasActive);
    Application->CreateForm(mainForm); // stays hidden, as the sector-names window does
    Application->CreateForm(otherForm);
    Application->CreateForm(thirdForm);
    otherForm->Show();
    thirdForm->Show();
    TForm* const active = minimisedWasActive ? otherForm : thirdForm;
    active->SetFocus();
    QTRY_COMPARE(QApplication::activeWindow(), Handle(*active));

    SetMinimised(Handle(*otherForm), true);
    Handle(*thirdForm)->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), Handle(*thirdForm));
    SetMinimised(Handle(*otherForm), false);
    Handle(*otherForm)->activateWindow();

    QTRY_COMPARE(QApplication::activeWindow(), Handle(*active));
    QTest::qWait(50); // and it stays so
    QCOMPARE(QApplication::activeWindow(), Handle(*active));
}

// The menu's action belongs to the window and outlives an item destroyed before it; choosing
// it then must not reach the item's handler.
void PlatformTest::aMenuItemGoneBeforeItsWindowRunsNothing() {
    Application->CreateForm(mainForm);
    platform::TMainMenu menu(*mainForm);
    platform::TMenuItem file(menu, "Файл");
    auto item = std::make_unique<platform::TMenuItem>(file, "Выход");
    int clicks = 0;
    item->OnClick = [&clicks] { ++clicks; };
    QAction* action = Handle(menu)->actions().front()->menu()->actions().front();
    action->trigger();
    QCOMPARE(clicks, 1);
    item.reset();
    action->trigger();
    QCOMPARE(clicks, 1);
}

// The report's looks that only Qt's box has words for; its text and buttons are the contract's.
void PlatformTest::errorReportIsAStopBoxInTheMiddleWithoutMinimise() {
    ModalBoxWatcher watcher;
    Application->CreateForm(mainForm);
    mainForm->OnShow = [] { throw std::runtime_error(std::string(50 * 2, 'x')); };
    mainForm->Show();
    QCOMPARE(watcher.boxes.size(), size_t{1});
    const SeenBox& box = watcher.boxes.front();
    QCOMPARE(box.caption, QString("Layer test"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY(box.applicationModal);
    QVERIFY(box.centredOnDesktop);
    QVERIFY(!box.minimisable);
}

void PlatformTest::blockedWindowHandsActivationToTheBox_data() {
    QTest::addColumn<bool>("minimised"); // the box, before the blocked window is activated
    QTest::newRow("box in front") << false;
    QTest::newRow("box minimised by the window manager") << true;
}

// A click on a blocked window activates it at first; the box must take the activation over, or
// Enter and Escape would go nowhere and a minimised box would block every window unseen.
void PlatformTest::blockedWindowHandsActivationToTheBox() {
    QFETCH(bool, minimised);
    Application->CreateForm(mainForm);
    mainForm->Show();
    QTRY_COMPARE(QApplication::activeWindow(), Handle(*mainForm));
    bool boxCameBack = false;
    QTimer::singleShot(0, [&] {
        QPointer<QWidget> box = QApplication::activeModalWidget();
        QVERIFY(box != nullptr);
        QTRY_COMPARE(QApplication::activeWindow(), box.data());
        if (minimised) {
            box->setWindowState(box->windowState() | Qt::WindowMinimized);
            QTRY_VERIFY(box->isMinimized());
        }
        Handle(*mainForm)->activateWindow();
        boxCameBack = QTest::qWaitFor(
            [&] { return !box->isMinimized() && QApplication::activeWindow() == box.data(); });
        QTest::keyClick(box, Qt::Key_Escape);
    });
    platform::ShowErrorBox("Ошибка ввода");
    QVERIFY(boxCameBack);
}

QTEST_MAIN(PlatformTest)
#include "platform_test.moc"
