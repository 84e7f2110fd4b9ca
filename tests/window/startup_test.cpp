// The program's start-up, run with a short splash wait: the splash window stays until its
// timer's first tick, the windows come in their fixed order with the sector-names window as
// the main one, the splash goes only after the sector-names window is up, and every exit of
// the table window ends the run.
#include "InputDialogAnswerer.h"
#include "ModalBoxWatcher.h"
#include "QtWidgets.h"
#include "Startup.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "platform/Application.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QTest>

#include <functional>
#include <memory>

using platform::Application;

namespace {

// Goes to RunProgram in every run here. It has to leave time for the clicks and keys of
// noClickOrKeyShortensTheSplashWait to arrive before the timer ticks.
constexpr int kShortSplash = 150;

// Notes the moments start-up passes, by watching the windows' own show and hide events.
class StartupWatcher : public QObject {
public:
    // Called from inside the show event, while start-up is still under way, whereas onRunning
    // waits for the message loop. Either may stay unset.
    std::function<void()> onSectorNamesShown;
    std::function<void()> onRunning;
    QStringList log;

protected:
    // Installed on the application, so it sees the events of all objects, including those before
    // any form exists. It returns false on every path, which lets the windows handle their events
    // as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide) {
            return false;
        }
        const bool shown = event->type() == QEvent::Show;
        // The form pointers are null before creation and after the run, hence the checks ahead of
        // Handle. A hidden sector-names window is not logged, while the splash is logged both
        // ways.
        if (Form5 != nullptr && watched == Handle(*Form5)) {
            log << (shown ? "splash shown" : "splash hidden");
        } else if (Form2 != nullptr && watched == Handle(*Form2) && shown) {
            log << "sector names shown";
            if (onSectorNamesShown) {
                onSectorNamesShown();
            }
            // Posted now, handled by the message loop once start-up has handed over to it.
            QTimer::singleShot(0, [this] {
                log << "running";
                if (onRunning) {
                    onRunning();
                }
            });
        }
        return false;
    }
};

} // namespace

// Each test runs the whole program through RunProgram, apart from windowFrames and the icon test.
// Callbacks are set beforehand, because the call comes back when the run is over.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void splashStaysUntilTheTickAndGoesAfterTheSectorNamesWindow();
    void noClickOrKeyShortensTheSplashWait();
    void countDialogComesUpInFrontOfTheSplash();
    void windowsAreCreatedInOrderWithTheSectorNamesWindowAsMain();
    void tableWindowExitsEndTheRun_data();
    void tableWindowExitsEndTheRun();
    void closingTheSectorNamesWindowShowsTheTableAndEndsTheRun_data();
    void closingTheSectorNamesWindowShowsTheTableAndEndsTheRun();
    void windowFrames_data();
    void windowFrames();
    void iconAndSplashPictureAreBuiltIn();

private:
    std::unique_ptr<platform::TApplication> application_;
    std::unique_ptr<StartupWatcher> watcher_;
    std::unique_ptr<InputDialogAnswerer> countDialog_;
};

void StartupTest::initTestCase() {
    application_ = std::make_unique<platform::TApplication>();
    application_->Initialize();
}

// The count dialog at start-up is answered with OK on its "2".
void StartupTest::init() {
    countDialog_ = std::make_unique<InputDialogAnswerer>();
    watcher_ = std::make_unique<StartupWatcher>();
    qApp->installEventFilter(watcher_.get());
}

// The filter is taken off before the watcher is freed, and the callbacks a test has set go with
// the watcher.
void StartupTest::cleanup() {
    qApp->removeEventFilter(watcher_.get());
    watcher_.reset();
    countDialog_.reset();
}

void StartupTest::splashStaysUntilTheTickAndGoesAfterTheSectorNamesWindow() {
    QStringList atNamesShown;
    watcher_->onSectorNamesShown = [&atNamesShown] {
        // The tick is read from the timer being switched off. The bools come out as 1 or 0 in the
        // text.
        atNamesShown << QString("splash on screen: %1, timer ticked: %2")
                            .arg(Form5 != nullptr && Handle(*Form5)->isVisible())
                            .arg(Form5 != nullptr && !Form5->Timer1.Enabled());
    };
    // Closing the main window ends the run. Without it the message loop would go on and RunProgram
    // would not return.
    watcher_->onRunning = [] { Form2->Close(); };

    QCOMPARE(RunProgram(kShortSplash), 0);

    QCOMPARE(atNamesShown, QStringList{"splash on screen: 1, timer ticked: 1"});
    // The splash is hidden before "running" because start-up finishes its own steps first, and the
    // posted call waits for the message loop.
    QCOMPARE(watcher_->log,
             (QStringList{"splash shown", "sector names shown", "splash hidden", "running"}));
    QCOMPARE(Application->Title(), std::string("Модель Леонтьева многоотраслевой экономики"));
    // The run leaves all form pointers null and the count at 0, so the next test can start the
    // program again in the same process.
    QVERIFY(Form1 == nullptr && Form2 == nullptr && Form3 == nullptr && Form4 == nullptr);
    QVERIFY(Form5 == nullptr);
    QCOMPARE(SectorCount, 0);
}

void StartupTest::noClickOrKeyShortensTheSplashWait() {
    QStringList seen;
    // Posted before the program starts and handled while the splash waits, since events are
    // processed during that wait. Form5 exists by then, but no other window does.
    QTimer::singleShot(0, [&seen] {
        QWidget* splash = Handle(*Form5);
        QTest::mouseClick(splash, Qt::LeftButton);
        QTest::keyClick(splash, Qt::Key_Escape);
        QTest::keyClick(splash, Qt::Key_Return);
        seen << QString("still waiting: %1, windows created: %2")
                    .arg(Form5->Timer1.Enabled())
                    .arg(Form2 != nullptr);
    });
    watcher_->onRunning = [] { Form2->Close(); };
    QCOMPARE(RunProgram(kShortSplash), 0);
    // The timer is still enabled after the click, Escape and Enter, and the sector-names window
    // has not been created, so none of them cut the wait short.
    QCOMPARE(seen, QStringList{"still waiting: 1, windows created: 0"});
}

void StartupTest::countDialogComesUpInFrontOfTheSplash() {
    QStringList seen;
    // Runs while the count dialog is open, which is in the middle of the table window's creation
    // handler: Form1 is already set, but the sector-names window is not shown yet.
    countDialog_->whileOpen = [&seen] {
        seen << QString("splash on screen: %1, table window created: %2, sector names shown: %3")
                    .arg(Form5 != nullptr && Handle(*Form5)->isVisible())
                    .arg(Form1 != nullptr)
                    .arg(Form2 != nullptr && Form2->Visible());
    };
    watcher_->onRunning = [] { Form2->Close(); };
    QCOMPARE(RunProgram(kShortSplash), 0);
    QCOMPARE(seen,
             QStringList{"splash on screen: 1, table window created: 1, sector names shown: 0"});
    QVERIFY(countDialog_->dialogs.front().applicationModal);
}

void StartupTest::windowsAreCreatedInOrderWithTheSectorNamesWindowAsMain() {
    QString atTableCreation;
    // The sector-names window is shown at the end of the table window's creation handler.
    watcher_->onSectorNamesShown = [&atTableCreation] {
        // The form numbers stand in creation order: 2, 3, 1, 4. The expected "4:0" places this
        // moment before the help window is created.
        atTableCreation = QString("2:%1 3:%2 1:%3 4:%4 main is 2: %5")
                              .arg(Form2 != nullptr)
                              .arg(Form3 != nullptr)
                              .arg(Form1 != nullptr)
                              .arg(Form4 != nullptr)
                              .arg(Application->MainForm() == Form2);
    };
    QString running;
    watcher_->onRunning = [&running] {
        // Start-up is complete here, so all four windows exist and can be asked directly without
        // null checks.
        running = QString("main is 2: %1, hidden: 1:%2 3:%3 4:%4")
                      .arg(Application->MainForm() == Form2)
                      .arg(!Form1->Visible())
                      .arg(!Form3->Visible())
                      .arg(!Form4->Visible());
        Form2->Close();
    };
    QCOMPARE(RunProgram(kShortSplash), 0);
    QCOMPARE(atTableCreation, QString("2:1 3:1 1:1 4:0 main is 2: 1"));
    QCOMPARE(running, QString("main is 2: 1, hidden: 1:1 3:1 4:1"));
}

void StartupTest::tableWindowExitsEndTheRun_data() {
    QTest::addColumn<QString>("exit");
    QTest::addColumn<bool>("helpOpen");
    // Three exits, each with the help window closed and open, make six rows. The open help window
    // must not keep the program running.
    for (const char* exit : {"menu", "panel", "title bar"}) {
        QTest::addRow("%s", exit) << QString(exit) << false;
        QTest::addRow("%s, help window open", exit) << QString(exit) << true;
    }
}

void StartupTest::tableWindowExitsEndTheRun() {
    QFETCH(QString, exit);
    QFETCH(bool, helpOpen);
    QStringList seen;
    // Capturing by reference works because the callback runs inside RunProgram, while these locals
    // are still alive.
    watcher_->onRunning = [&] {
        Form1->Show();
        Form2->Hide(); // as the sector-names window's OK leaves it
        if (helpOpen) {
            Form4->Show();
        }
        // Read before the exit as well, so that the later 1 is known to come from the exit and not
        // from showing or hiding the windows.
        seen << QString("ended: %1").arg(Application->Terminated());
        if (exit == "menu") {
            Form1->N5.Click();
        } else if (exit == "panel") {
            QTest::mouseClick(Handle(Form1->Panel3), Qt::LeftButton);
        } else {
            // Closing the widget sends the same close event as the title bar button does.
            Handle(*Form1)->close();
        }
        seen << QString("ended: %1, table window hidden: %2")
                    .arg(Application->Terminated())
                    .arg(!Form1->Visible());
    };
    QCOMPARE(RunProgram(kShortSplash), 0);
    QCOMPARE(seen, (QStringList{"ended: 0", "ended: 1, table window hidden: 1"}));
}

void StartupTest::closingTheSectorNamesWindowShowsTheTableAndEndsTheRun_data() {
    QTest::addColumn<bool>("countCancelled");
    QTest::addColumn<bool>("newTable");
    QTest::newRow("at start-up") << false << false;
    QTest::newRow("at start-up, count cancelled") << true << false;
    QTest::newRow("after Новая таблица") << false << true;
}

void StartupTest::closingTheSectorNamesWindowShowsTheTableAndEndsTheRun() {
    QFETCH(bool, countCancelled);
    QFETCH(bool, newTable);
    if (countCancelled) {
        countDialog_->Leaving(Leave::Cancel);
    } else {
        countDialog_->Answer("3");
    }
    // Answers are used in the order they were queued: the first at start-up, this one by the new
    // table. In the two start-up rows no second dialog opens and it is left over.
    countDialog_->Answer("4");
    QString seen;
    watcher_->onRunning = [&seen, newTable] {
        if (newTable) {
            // OK brings up the table window, and the menu command then asks for the count and
            // returns to the sector-names window, this time from a finished table.
            Form2->BitBtn1.Click();
            Form1->N2.Click();
        }
        // Hidden on purpose, so the final check proves that closing the window makes the table
        // area visible again.
        Form1->Panel1.SetVisible(false);
        Handle(*Form2)->close();
        seen = QString("ended: %1, table window shown: %2, table area visible: %3")
                   .arg(Application->Terminated())
                   .arg(Form1->Visible())
                   .arg(Form1->Panel1.Visible());
    };
    QCOMPARE(RunProgram(kShortSplash), 0);
    QCOMPARE(seen, QString("ended: 1, table window shown: 1, table area visible: 1"));
}

void StartupTest::windowFrames_data() {
    // The number picks the form class in the test's switch. Sizes are those of the client area,
    // without the frame, and font heights are in pixels.
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("fontHeight");

    QTest::newRow("table") << 1 << QString("Модель Леонтьева многоотраслевой экономики")
                           << QSize(694, 314) << QString("Times New Roman") << 13;
    QTest::newRow("sector names") << 2 << QString("Отрасли") << QSize(511, 295) << QString("Arial")
                                  << 19;
    QTest::newRow("gross output") << 3 << QString("Валовый продукт") << QSize(465, 322)
                                  << QString("Arial") << 19;
    QTest::newRow("help") << 4 << QString("Справка") << QSize(536, 328) << QString("MS Sans Serif")
                          << 11;
    QTest::newRow("splash") << 5 << QString("") << QSize(598, 351) << QString("MS Sans Serif")
                            << 11;
}

void StartupTest::windowFrames() {
    QFETCH(int, window);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(QString, family);
    QFETCH(int, fontHeight);

    // The forms are built directly, without RunProgram, so the global form pointers are not set by
    // this test.
    std::unique_ptr<platform::TForm> form;
    switch (window) {
    case 1:
        form = std::make_unique<TForm1>();
        break;
    case 2:
        form = std::make_unique<TForm2>();
        break;
    case 3:
        form = std::make_unique<TForm3>();
        break;
    case 4:
        form = std::make_unique<TForm4>();
        break;
    default:
        form = std::make_unique<TForm5>();
        break;
    }
    // The frame alone: the table window's show handler reads windows this test does not make.
    form->OnShow = nullptr;
    QWidget* frame = Handle(*form);
    QCOMPARE(frame->windowTitle(), caption);
    QCOMPARE(ClientArea(*form)->size(), client);
    QCOMPARE(frame->font().families().value(0), family);
    QCOMPARE(frame->font().pixelSize(), fontHeight);
    QVERIFY(!frame->isVisible());
    const Qt::WindowFlags flags = frame->windowFlags();
    // No window can be maximised, and the splash alone has no frame. Its buttons and fixed size
    // are therefore left out below.
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(flags.testFlag(Qt::FramelessWindowHint), window == 5);
    if (window != 5) {
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        form->Show();
        // A fixed frame: the window cannot be resized.
        QCOMPARE(frame->minimumSize(), frame->maximumSize());
    }
}

void StartupTest::iconAndSplashPictureAreBuiltIn() {
    const QList<QSize> sizes = platform::ToQIcon(Application->Icon()).availableSizes();
    for (int side : {16, 32, 48, 64}) {
        // The message names the missing size, which a plain QVERIFY inside the loop would not
        // tell.
        QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
    }
    // A picture missing from the resources gives a null pixmap of size 0 x 0 and fails here. The
    // picture is slightly larger than the splash client area of 598 x 351.
    QCOMPARE(QPixmap(":/SPLASH").size(), QSize(599, 356));
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
