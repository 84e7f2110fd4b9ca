// The rules of the layer the windows are built on: handler transitions, closing and the end
// of the run, creation and the main window, minimising, and the default error report.
#include "Centring.h"
#include "ModalBoxWatcher.h"
#include "QtWidgets.h"
#include "UserInput.h"
#include "platform/Application.h"
#include "platform/DecimalSeparator.h"
#include "platform/ErrorReport.h"
#include "platform/Form.h"
#include "platform/Guard.h"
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

// Runs its creation hook from its creation handler, as a window's FormCreate would.
class ProbeForm : public TForm {
public:
    ProbeForm() {
        OnCreate = [this] {
            if (onCreate) {
                onCreate(*this);
            }
        };
    }
    static std::function<void(ProbeForm&)> onCreate;
};
std::function<void(ProbeForm&)> ProbeForm::onCreate;

TForm* mainForm = nullptr;
TForm* otherForm = nullptr;
TForm* thirdForm = nullptr;
ProbeForm* probeForm = nullptr;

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

    void handlersRunOnlyOnTransitions_data();
    void handlersRunOnlyOnTransitions();
    void handlersRunBeforeTheWindowChanges();
    void closing_data();
    void closing();
    void firstShowingCentresLaterShowingsKeepThePlace();
    void hidingPassesActivationToTheTopmostOtherWindow();
    void minimisingTheMainWindowTakesTheOthersAlong();
    void restoringGivesTheActivationBack_data();
    void restoringGivesTheActivationBack();
    void creationStoresTheReferenceFirstAndTheFirstFormIsMain();
    void anOwnedFormNeverBecomesTheMainWindow();
    void aMenuItemGoneBeforeItsWindowRunsNothing();
    void errorReportText_data();
    void errorReportText();
    void failedHandlerKeepsItsDoneStepsAndIsReported_data();
    void failedHandlerKeepsItsDoneStepsAndIsReported();
    void errorReportGivesBackTheActiveWindowAndItsFocus();
    void errorBoxClosesWithEnterAndEscape_data();
    void errorBoxClosesWithEnterAndEscape();
    void blockedWindowHandsActivationToTheBox_data();
    void blockedWindowHandsActivationToTheBox();
    void decimalSeparator_data();
    void decimalSeparator();

private:
    std::unique_ptr<platform::TApplication> application_;
};

void PlatformTest::initTestCase() {
    application_ = std::make_unique<platform::TApplication>();
    Application->SetTitle("Layer test");
    QVERIFY(!QApplication::quitOnLastWindowClosed());
}

void PlatformTest::cleanup() {
    ProbeForm::onCreate = nullptr;
    Application->DestroyForms();
    QVERIFY(mainForm == nullptr && otherForm == nullptr && thirdForm == nullptr);
}

void PlatformTest::handlersRunOnlyOnTransitions_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("shows");
    QTest::addColumn<int>("hides");
    QTest::addColumn<bool>("visible");

    QTest::newRow("show") << QStringList{"show"} << 1 << 0 << true;
    QTest::newRow("show a visible window: to the front only")
        << QStringList{"show", "show"} << 1 << 0 << true;
    QTest::newRow("hide a hidden window") << QStringList{"hide"} << 0 << 0 << false;
    QTest::newRow("hide twice") << QStringList{"show", "hide", "hide"} << 1 << 1 << false;
    QTest::newRow("shown again after hiding")
        << QStringList{"show", "hide", "show"} << 2 << 1 << true;
    QTest::newRow("minimise and restore are no transitions")
        << QStringList{"show", "minimise", "restore"} << 1 << 0 << true;
    QTest::newRow("show while minimised restores it, no handler")
        << QStringList{"show", "minimise", "show"} << 1 << 0 << true;
    QTest::newRow("hide while minimised")
        << QStringList{"show", "minimise", "hide"} << 1 << 1 << false;
    QTest::newRow("close of a window that is not the main one hides it")
        << QStringList{"show", "close"} << 1 << 1 << false;
    QTest::newRow("close of a hidden window runs no hide handler")
        << QStringList{"close"} << 0 << 0 << false;
}

void PlatformTest::handlersRunOnlyOnTransitions() {
    QFETCH(QStringList, steps);
    QFETCH(int, shows);
    QFETCH(int, hides);
    QFETCH(bool, visible);

    Application->CreateForm(mainForm);
    Application->CreateForm(otherForm);
    Counts counts;
    CountHandlers(*otherForm, counts);
    for (const QString& step : steps) {
        if (step == "show") {
            otherForm->Show();
        } else if (step == "hide") {
            otherForm->Hide();
        } else if (step == "close") {
            otherForm->Close();
        } else {
            SetMinimised(Handle(*otherForm), step == "minimise");
        }
    }
    QCOMPARE(counts.shows, shows);
    QCOMPARE(counts.hides, hides);
    QCOMPARE(otherForm->Visible(), visible);
    QCOMPARE(Handle(*otherForm)->isVisible(), visible);
    if (visible) {
        QVERIFY(!Handle(*otherForm)->isMinimized() || steps.back() == "minimise");
    }
}

void PlatformTest::handlersRunBeforeTheWindowChanges() {
    Application->CreateForm(mainForm);
    std::vector<bool> onScreen;
    mainForm->OnShow = [&onScreen] { onScreen.push_back(Handle(*mainForm)->isVisible()); };
    mainForm->OnHide = [&onScreen] { onScreen.push_back(Handle(*mainForm)->isVisible()); };
    mainForm->Show();
    mainForm->Hide();
    QCOMPARE(onScreen, (std::vector<bool>{false, true}));
}

void PlatformTest::closing_data() {
    QTest::addColumn<bool>("fromTitleBar");
    QTest::newRow("by a handler's call") << false;
    QTest::newRow("from the title bar") << true;
}

void PlatformTest::closing() {
    QFETCH(bool, fromTitleBar);
    Application->CreateForm(mainForm);
    Application->CreateForm(otherForm);
    QStringList log;
    mainForm->OnClose = [&log] { log << "main closes"; };
    otherForm->OnClose = [&log] { log << "other closes"; };
    otherForm->OnHide = [&log] { log << "other hides"; };
    mainForm->Show();
    otherForm->Show();
    const QPointer<QWidget> otherWindow = Handle(*otherForm);
    auto close = [fromTitleBar](TForm& form) {
        if (fromTitleBar) {
            Handle(form)->close();
        } else {
            form.Close();
        }
    };

    QTimer::singleShot(0, [&] {
        close(*otherForm);
        log << (Application->Terminated() ? "run ends" : "run goes on");
        close(*mainForm);
    });
    Application->Run();

    QCOMPARE(log, (QStringList{"other closes", "other hides", "run goes on", "main closes"}));
    QVERIFY(Application->Terminated());
    QVERIFY(!otherWindow.isNull()); // closing destroys nothing
    QVERIFY(!otherForm->Visible());
    QVERIFY(mainForm->Visible()); // the main window is not hidden by its close
    QVERIFY(Handle(*mainForm)->isVisible());
}

void PlatformTest::firstShowingCentresLaterShowingsKeepThePlace() {
    Application->CreateForm(mainForm);
    mainForm->SetClientSize(300, 200);
    mainForm->Show();
    QVERIFY(CentredOnDesktop(*Handle(*mainForm)));
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();

    Handle(*mainForm)->move(desktop.topLeft() + QPoint(17, 23));
    const QPoint moved = Handle(*mainForm)->pos();
    mainForm->Hide();
    mainForm->Show();
    QCOMPARE(Handle(*mainForm)->pos(), moved);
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

void PlatformTest::creationStoresTheReferenceFirstAndTheFirstFormIsMain() {
    QStringList seen;
    ProbeForm::onCreate = [&seen](ProbeForm& form) {
        seen << QString("reference set: %1, hidden: %2, main yet: %3")
                    .arg(probeForm == &form)
                    .arg(!Handle(form)->isVisible())
                    .arg(Application->MainForm() != nullptr);
    };
    Application->CreateForm(probeForm);
    Application->CreateForm(otherForm);
    QCOMPARE(seen, QStringList{"reference set: 1, hidden: 1, main yet: 0"});
    QCOMPARE(Application->MainForm(), probeForm);
    QVERIFY(!otherForm->Visible());
    probeForm = nullptr;
}

void PlatformTest::anOwnedFormNeverBecomesTheMainWindow() {
    std::unique_ptr<TForm> owned = Application->CreateOwnedForm<TForm>();
    QVERIFY(Application->MainForm() == nullptr);
    Application->CreateForm(mainForm);
    QCOMPARE(Application->MainForm(), mainForm);
    owned.reset(); // the application lets go of a form destroyed early
    QCOMPARE(Application->MainForm(), mainForm);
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

void PlatformTest::errorReportText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letter") << QString("Bad value") << QString("Bad value.");
    QTest::newRow("digit") << QString("Code 42") << QString("Code 42.");
    QTest::newRow("colon") << QString("Reason:") << QString("Reason:.");
    QTest::newRow("question mark") << QString("Why?") << QString("Why?.");
    QTest::newRow("slash, the code just above the full stop")
        << QString("a/b/") << QString("a/b/.");
    QTest::newRow("Cyrillic letter") << QString("Ошибка") << QString("Ошибка.");
    QTest::newRow("closing bracket") << QString("value (x)") << QString("value (x)");
    QTest::newRow("full stop") << QString("Done.") << QString("Done.");
    QTest::newRow("exclamation mark") << QString("Stop!") << QString("Stop!");
    QTest::newRow("comma") << QString("a,") << QString("a,");
    QTest::newRow("hyphen, the code just below the full stop") << QString("x-") << QString("x-");
    QTest::newRow("trailing space") << QString("a ") << QString("a ");
    QTest::newRow("empty stays empty") << QString("") << QString("");
    QTest::newRow("long, so the box widens as it comes up")
        << QString(50, QChar(0x0416)) << QString(50, QChar(0x0416)) + '.';
}

// Through the whole path: a handler's failure, the guard, the report box.
void PlatformTest::errorReportText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(platform::ErrorReportText(message.toStdString())), shown);

    ModalBoxWatcher watcher;
    Application->CreateForm(mainForm);
    mainForm->OnShow = [message] { throw std::runtime_error(message.toStdString()); };
    mainForm->Show();
    QCOMPARE(watcher.boxes.size(), size_t{1});
    const SeenBox& box = watcher.boxes.front();
    QCOMPARE(box.text, shown);
    QCOMPARE(box.caption, QString("Layer test"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{"OK"});
    QVERIFY(box.applicationModal);
    QVERIFY(box.centredOnDesktop);
    QVERIFY(!box.minimisable);
}

void PlatformTest::failedHandlerKeepsItsDoneStepsAndIsReported_data() {
    QTest::addColumn<QString>("handler");
    QTest::addColumn<bool>("visibleAfter");

    QTest::newRow("creation: the window exists all the same") << QString("create") << false;
    QTest::newRow("show: the window comes up all the same") << QString("show") << true;
    QTest::newRow("hide: the window goes all the same") << QString("hide") << false;
    QTest::newRow("close: the window is hidden all the same") << QString("close") << false;
    QTest::newRow("click: the windows stay as the handler left them") << QString("click") << true;
    QTest::newRow("timer tick") << QString("timer") << true;
}

void PlatformTest::failedHandlerKeepsItsDoneStepsAndIsReported() {
    QFETCH(QString, handler);
    QFETCH(bool, visibleAfter);

    ModalBoxWatcher watcher;
    QStringList steps;
    auto failing = [&steps] {
        steps << "done before";
        throw std::runtime_error("Failure in the middle");
        steps << "done after";
    };
    Application->CreateForm(mainForm);
    if (handler == "create") {
        ProbeForm::onCreate = [&failing](ProbeForm&) { failing(); };
        Application->CreateForm(probeForm);
        QVERIFY(probeForm != nullptr);
        QCOMPARE(Application->MainForm(), mainForm);
        QCOMPARE(probeForm->Visible(), visibleAfter);
        probeForm = nullptr;
    } else {
        Application->CreateForm(otherForm);
        platform::TPanel panel(*otherForm);
        platform::TTimer timer(1);
        timer.SetEnabled(false);
        if (handler == "show") {
            otherForm->OnShow = failing;
            otherForm->Show();
        } else {
            otherForm->Show();
            if (handler == "hide") {
                otherForm->OnHide = failing;
                otherForm->Hide();
            } else if (handler == "close") {
                otherForm->OnClose = failing;
                otherForm->Close();
            } else if (handler == "click") {
                panel.SetBounds(0, 0, 50, 20);
                panel.OnClick = failing;
                QTest::mouseClick(Handle(panel), Qt::LeftButton);
            } else {
                timer.OnTimer = [&] {
                    timer.SetEnabled(false);
                    failing();
                };
                timer.SetEnabled(true);
                QTRY_VERIFY(!timer.Enabled());
            }
        }
        QCOMPARE(otherForm->Visible(), visibleAfter);
        QCOMPARE(Handle(*otherForm)->isVisible(), visibleAfter);
    }
    QCOMPARE(steps, QStringList{"done before"});
    QCOMPARE(watcher.boxes.size(), size_t{1});
    QCOMPARE(watcher.boxes.front().text, QString("Failure in the middle."));
    QVERIFY(!Application->Terminated());
}

void PlatformTest::errorReportGivesBackTheActiveWindowAndItsFocus() {
    ModalBoxWatcher watcher;
    Application->CreateForm(mainForm);
    auto* first = new QLineEdit(ClientArea(*mainForm));
    auto* second = new QLineEdit(ClientArea(*mainForm));
    second->move(0, 30);
    mainForm->Show();
    QTRY_COMPARE(QApplication::activeWindow(), Handle(*mainForm));
    second->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), second);

    platform::RunGuarded([] { throw std::runtime_error("Lost"); });

    QCOMPARE(watcher.boxes.size(), size_t{1});
    QTRY_COMPARE(QApplication::activeWindow(), Handle(*mainForm));
    QTRY_COMPARE(QApplication::focusWidget(), second);
    QVERIFY(first != nullptr);
}

void PlatformTest::errorBoxClosesWithEnterAndEscape_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void PlatformTest::errorBoxClosesWithEnterAndEscape() {
    QFETCH(int, key);
    SeenBox seen{};
    bool closedByKey = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        seen = {box->windowTitle(), box->text(), box->icon(), {}, false, false, false};
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons << button->text();
        }
        QTest::keyClick(box, Qt::Key(key));
        closedByKey = !box->isVisible();
        if (!closedByKey) {
            box->done(0);
        }
    });
    platform::ShowErrorBox("Ошибка ввода");
    QVERIFY(closedByKey);
    QCOMPARE(seen.caption, QString("Error"));
    QCOMPARE(seen.text, QString("Ошибка ввода"));
    QCOMPARE(seen.buttons, QStringList{"OK"});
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

void PlatformTest::decimalSeparator_data() {
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<char>("separator");

    QTest::newRow("comma") << QString(",") << ',';
    QTest::newRow("full stop") << QString(".") << '.';
    QTest::newRow("longer symbol: its first character") << QString(",.") << ',';
    QTest::newRow("unreadable: empty") << QString() << '.';
    QTest::newRow("not ASCII: Arabic decimal separator") << QString(QChar(0x066B)) << '.';
    QTest::newRow("not printable") << QString(QChar(0x0009)) << '.';
}

void PlatformTest::decimalSeparator() {
    QFETCH(QString, symbol);
    QFETCH(char, separator);
    QCOMPARE(platform::DecimalSeparatorFrom(symbol.toStdU16String()), separator);
}

QTEST_MAIN(PlatformTest)
#include "platform_test.moc"
