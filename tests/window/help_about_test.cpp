// The table window's menu "Справка": the help window comes once, in front and with the focus,
// keeps its place in the text across closing, cannot be changed and lines up its columns; the
// About box blocks the table window alone and leaves it as it was.
#include "QtWidgets.h"
#include "Unit1.h"
#include "Unit4.h"
#include "UserInput.h"
#include "platform/Application.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSysInfo>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using platform::Application;

namespace {

QPlainTextEdit* HelpView() {
    return qobject_cast<QPlainTextEdit*>(Handle(Form4->RichEdit1));
}

int VisibleHelpWindows() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return static_cast<int>(std::count_if(windows.begin(), windows.end(), [](QWidget* window) {
        return window->isVisible() && window->windowTitle() == QString("Справка");
    }));
}

QString HelpFileText() {
    QFile file(HELP_TEXT_PATH);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A click that comes through the window system, so that a modal box can hold it back.
void ClickThroughWindow(QWidget* widget, QPoint at) {
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, at));
}

// Runs whileOpen inside the About box's own loop; the box is closed afterwards in any case.
// Returns whether a modal dialog was open.
bool WithAboutBox(TForm1& table, const std::function<void(QDialog&)>& whileOpen) {
    bool opened = false;
    QTimer timer; // a local timer cannot fire after this function when no box ever opens
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        opened = true;
        whileOpen(*dialog);
        if (dialog->isVisible()) {
            dialog->done(0);
        }
    });
    timer.start(0);
    table.N6.Click();
    return opened;
}

// The texts of a dialog's labels but the icon, from top to bottom; a link as its markup.
QStringList LabelTexts(QDialog& dialog) {
    QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    std::sort(labels.begin(), labels.end(), [&dialog](QLabel* a, QLabel* b) {
        return a->mapTo(&dialog, QPoint()).y() < b->mapTo(&dialog, QPoint()).y();
    });
    QStringList texts;
    for (QLabel* label : labels) {
        if (label->pixmap().isNull()) {
            texts << label->text();
        }
    }
    return texts;
}

class UrlCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

} // namespace

class HelpAboutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void helpComesOnceInFrontWithTheFocus_data();
    void helpComesOnceInFrontWithTheFocus();
    void helpKeepsItsScrollPositionWhenClosed_data();
    void helpKeepsItsScrollPositionWhenClosed();
    void typingChangesNothing_data();
    void typingChangesNothing();
    void helpTextScrollsAndCanBeSelectedAndCopied();
    void helpTextIsTheBuiltInText();
    void layoutBlocksLineUpTheirColumns();
    void longLinesWrapAndTheScrollBarIsAlwaysThere();
    void aboutBoxBlocksTheTableWindowOnly_data();
    void aboutBoxBlocksTheTableWindowOnly();
    void aboutBoxMinimisedComesBackWithTheTableWindow();
    void aboutBoxShowsTheProgramAndTheSystem();
    void aboutBoxLinkOpensInTheBrowser();

private:
    std::unique_ptr<platform::TApplication> application_;
    platform::TForm* mainForm_ = nullptr;
    std::unique_ptr<TForm1> table_;
    int tableClicks_ = 0;
};

void HelpAboutTest::initTestCase() {
    application_ = std::make_unique<platform::TApplication>();
    application_->Initialize();
}

// The table window as the user has it after start-up: shown, its table area visible, with
// the sector-names window (here a stand-in) as the main window, so the help window only hides
// when it is closed. The table window's creation handler is not needed for its menu.
void HelpAboutTest::init() {
    Application->CreateForm(mainForm_);
    Application->CreateForm(Form4);
    table_ = std::make_unique<TForm1>();
    // The copy of the sector names needs the other windows; this table stands alone.
    table_->OnShow = nullptr;
    table_->Panel1.SetVisible(true);
    tableClicks_ = 0;
    table_->Panel2.OnClick = [this] { ++tableClicks_; };
    table_->Show();
    QVERIFY(QTest::qWaitForWindowActive(Handle(*table_)));
}

void HelpAboutTest::cleanup() {
    table_.reset();
    Application->DestroyForms();
    QVERIFY(Form4 == nullptr);
}

void HelpAboutTest::helpComesOnceInFrontWithTheFocus_data() {
    QTest::addColumn<QString>("before");
    QTest::newRow("first time") << QString();
    QTest::newRow("open behind the table window") << QString("table in front");
    QTest::newRow("open and minimised") << QString("minimised");
    QTest::newRow("closed from its title bar") << QString("closed");
}

void HelpAboutTest::helpComesOnceInFrontWithTheFocus() {
    QFETCH(QString, before);
    QWidget* help = Handle(*Form4);
    if (!before.isEmpty()) {
        table_->N4.Click();
        if (before == "table in front") {
            table_->Show();
            QTRY_COMPARE(QApplication::activeWindow(), Handle(*table_));
        } else if (before == "minimised") {
            SetMinimised(help, true);
        } else {
            help->close();
            QVERIFY(!help->isVisible());
        }
    }
    table_->N4.Click();

    QCOMPARE(VisibleHelpWindows(), 1);
    QVERIFY(help->isVisible());
    QVERIFY(!help->isMinimized());
    QTRY_COMPARE(QApplication::activeWindow(), help);
    QTRY_COMPARE(QApplication::focusWidget(), Handle(Form4->RichEdit1));
    QVERIFY(Handle(*table_)->isVisible()); // not modal: the table window stays
}

void HelpAboutTest::helpKeepsItsScrollPositionWhenClosed_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("not scrolled") << QKeySequence();
    QTest::newRow("paged down three times")
        << QKeySequence(Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown);
    // The last position is the likeliest to be lost when the text is laid out again.
    QTest::newRow("at the end") << QKeySequence(Qt::CTRL | Qt::Key_End);
}

void HelpAboutTest::helpKeepsItsScrollPositionWhenClosed() {
    QFETCH(QKeySequence, keys);
    table_->N4.Click();
    QPlainTextEdit* view = HelpView();
    QTRY_COMPARE(QApplication::focusWidget(), view);
    QTest::keySequence(view, keys);
    const int scrolled = view->verticalScrollBar()->value();
    const QString topLine = view->cursorForPosition(QPoint(1, 1)).block().text();
    QCOMPARE(scrolled > 0, !keys.isEmpty());

    Handle(*Form4)->close();
    QVERIFY(!Handle(*Form4)->isVisible());
    table_->Show();
    table_->N4.Click();

    QCOMPARE(view->verticalScrollBar()->value(), scrolled);
    QCOMPARE(view->cursorForPosition(QPoint(1, 1)).block().text(), topLine);
    QCOMPARE(view->toPlainText(), HelpFileText());
}

void HelpAboutTest::typingChangesNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("drop");

    QTest::newRow("letters and digits") << QString("abc 123") << QKeySequence() << false;
    QTest::newRow("Enter") << QString() << QKeySequence(Qt::Key_Return) << false;
    QTest::newRow("Backspace") << QString() << QKeySequence(Qt::Key_Backspace) << false;
    QTest::newRow("Delete") << QString() << QKeySequence(Qt::Key_Delete) << false;
    QTest::newRow("paste by Ctrl+V") << QString() << QKeySequence(Qt::CTRL | Qt::Key_V) << false;
    QTest::newRow("paste by Shift+Insert")
        << QString() << QKeySequence(Qt::SHIFT | Qt::Key_Insert) << false;
    QTest::newRow("cut by Ctrl+X") << QString() << QKeySequence(Qt::CTRL | Qt::Key_X) << false;
    QTest::newRow("cut by Shift+Delete")
        << QString() << QKeySequence(Qt::SHIFT | Qt::Key_Delete) << false;
    QTest::newRow("text dropped by the mouse") << QString() << QKeySequence() << true;
}

// With the whole text selected first, any edit that got through would replace all of it.
void HelpAboutTest::typingChangesNothing() {
    QFETCH(QString, typed);
    QFETCH(QKeySequence, keys);
    QFETCH(bool, drop);
    table_->N4.Click();
    QPlainTextEdit* view = HelpView();
    QTRY_COMPARE(QApplication::focusWidget(), view);
    const QString before = view->toPlainText();
    QApplication::clipboard()->setText("вставка");
    QTest::keySequence(view, QKeySequence::SelectAll);
    QVERIFY(view->textCursor().hasSelection());

    QTest::keyClicks(view, typed);
    QTest::keySequence(view, keys);
    if (drop) {
        QMimeData data;
        data.setText("брошено");
        const QPoint at = view->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &dropped);
    }

    QCOMPARE(view->toPlainText(), before);
    QCOMPARE(QString::fromStdString(Form4->RichEdit1.Text()), before);
    QVERIFY(!view->document()->isModified());
}

void HelpAboutTest::helpTextScrollsAndCanBeSelectedAndCopied() {
    table_->N4.Click();
    QPlainTextEdit* view = HelpView();
    QTRY_COMPARE(QApplication::focusWidget(), view);
    QVERIFY(view->verticalScrollBar()->maximum() > 0); // longer than the view

    // The title line, selected by the keyboard.
    QTest::keySequence(view, QKeySequence::MoveToStartOfDocument);
    QTest::keySequence(view, QKeySequence::SelectEndOfLine);
    QTest::keySequence(view, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(),
             QString("Модель Леонтьева многоотраслевой экономики (балансовый анализ)"));

    // A word picked by the mouse, wherever the view shows it.
    QApplication::clipboard()->clear();
    const QPoint onText = view->cursorRect(QTextCursor(view->document())).center();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, onText + QPoint(3, 0));
    QVERIFY(view->textCursor().hasSelection());
    QTest::keySequence(view, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QString("Модель"));
}

void HelpAboutTest::helpTextIsTheBuiltInText() {
    const QString file = HelpFileText();
    QVERIFY(!file.isEmpty());
    // Read before the window was ever shown, and through the view's own text.
    QCOMPARE(QString::fromStdString(Form4->RichEdit1.Text()), file);
    // The text ends with a line break, so the view has one empty line more than it has LFs.
    QCOMPARE(HelpView()->document()->blockCount(), 115);
}

// Every line of a layout block puts the cells after its k-th TAB at the same left edge, and
// no line of a block wraps.
void HelpAboutTest::layoutBlocksLineUpTheirColumns() {
    table_->N4.Click();
    QPlainTextEdit* view = HelpView();
    std::vector<std::vector<QTextBlock>> layoutBlocks;
    bool inBlock = false;
    for (QTextBlock line = view->document()->begin(); line.isValid(); line = line.next()) {
        const bool hasTab = line.text().contains('\t');
        if (hasTab && !inBlock) {
            layoutBlocks.emplace_back();
        }
        if (hasTab) {
            layoutBlocks.back().push_back(line);
        }
        inBlock = hasTab;
    }
    QCOMPARE(layoutBlocks.size(), size_t{3});

    for (const auto& lines : layoutBlocks) {
        std::vector<int> columnLefts;
        for (const QTextBlock& line : lines) {
            const QString where =
                QString("line %1: %2").arg(line.blockNumber() + 1).arg(line.text());
            view->document()->documentLayout()->blockBoundingRect(line); // lays it out
            QVERIFY2(line.layout()->lineCount() == 1, qPrintable(where));
            std::vector<int> lefts;
            for (int i = 0; i < line.text().size(); ++i) {
                if (line.text().at(i) == '\t') {
                    QTextCursor afterTab(line);
                    afterTab.setPosition(line.position() + i + 1);
                    lefts.push_back(view->cursorRect(afterTab).left());
                }
            }
            if (columnLefts.empty()) {
                columnLefts = lefts;
                QVERIFY(std::is_sorted(columnLefts.begin(), columnLefts.end()));
            }
            QVERIFY2(lefts == columnLefts, qPrintable(where));
        }
    }
}

void HelpAboutTest::longLinesWrapAndTheScrollBarIsAlwaysThere() {
    Form4->RichEdit1.SetText(std::string(40, 'x') + " " + std::string(200, 'y') + " end");
    table_->N4.Click();
    QPlainTextEdit* view = HelpView();
    QVERIFY(view->verticalScrollBar()->isVisible()); // though a short text needs no scrolling
    QVERIFY(!view->horizontalScrollBar()->isVisible());
    QVERIFY(view->document()->firstBlock().layout()->lineCount() > 1);
}

void HelpAboutTest::aboutBoxBlocksTheTableWindowOnly_data() {
    QTest::addColumn<QString>("closedBy");
    QTest::newRow("Enter") << QString("Enter");
    QTest::newRow("Escape") << QString("Escape");
    QTest::newRow("the OK button") << QString("OK");
}

void HelpAboutTest::aboutBoxBlocksTheTableWindowOnly() {
    QFETCH(QString, closedBy);
    QWidget* panel = Handle(table_->Panel2);
    const QPoint onPanel = panel->rect().center();
    table_->N4.Click(); // the help window open beside the table window
    QPlainTextEdit* view = HelpView();
    table_->Show();
    QTRY_COMPARE(QApplication::activeWindow(), Handle(*table_));
    const QRect tableGeometry = Handle(*table_)->geometry();
    ClickThroughWindow(panel, onPanel);
    QCOMPARE(tableClicks_, 1); // such a click does reach the table window

    int clicksWhileOpen = -1;
    int helpCursorWhileOpen = -1;
    bool closed = false;
    const bool opened = WithAboutBox(*table_, [&](QDialog& box) {
        clicksWhileOpen = tableClicks_;
        view->moveCursor(QTextCursor::Start);
        ClickThroughWindow(view->viewport(), view->viewport()->rect().center());
        helpCursorWhileOpen = view->textCursor().position();
        QWidget* focus =
            QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &box;
        if (closedBy == "Enter") {
            QTest::keyClick(focus, Qt::Key_Return);
        } else if (closedBy == "Escape") {
            QTest::keyClick(focus, Qt::Key_Escape);
        } else {
            const QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
            if (buttons.size() == 1) {
                QTest::mouseClick(buttons.front(), Qt::LeftButton);
            }
        }
        closed = !box.isVisible();
    });

    QVERIFY(opened);
    QCOMPARE(clicksWhileOpen, 1);     // held back by the box
    QVERIFY(helpCursorWhileOpen > 0); // the help window beside it still takes input
    QVERIFY(closed);
    QVERIFY(Handle(*table_)->isVisible());
    QCOMPARE(Handle(*table_)->geometry(), tableGeometry);
    QTRY_COMPARE(QApplication::activeWindow(), Handle(*table_));
    ClickThroughWindow(panel, onPanel);
    QCOMPARE(tableClicks_, 2);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// A window manager that minimises the box (it has no minimise button) may take the table window
// along, as openbox does with a window's transients: both come back, the box in front.
void HelpAboutTest::aboutBoxMinimisedComesBackWithTheTableWindow() {
    QWidget* table = Handle(*table_);
    bool back = false;
    bool boxActive = false;
    QVERIFY(WithAboutBox(*table_, [&](QDialog& box) {
        table->setWindowState(table->windowState() | Qt::WindowMinimized);
        box.setWindowState(box.windowState() | Qt::WindowMinimized);
        back = QTest::qWaitFor([&] { return !box.isMinimized() && !table->isMinimized(); });
        boxActive = QTest::qWaitFor([&] { return QApplication::activeWindow() == &box; });
    }));
    QVERIFY(back);
    QVERIFY(boxActive);
}

void HelpAboutTest::aboutBoxShowsTheProgramAndTheSystem() {
    QString title;
    QStringList texts;
    bool hasIcon = false;
    QStringList buttons;
    QVERIFY(WithAboutBox(*table_, [&](QDialog& box) {
        title = box.windowTitle();
        texts = LabelTexts(box);
        for (QLabel* label : box.findChildren<QLabel*>()) {
            hasIcon = hasIcon || !label->pixmap().isNull();
        }
        for (QPushButton* button : box.findChildren<QPushButton*>()) {
            buttons << button->text();
        }
    }));

    QCOMPARE(title, QString("О программе Модель Леонтьева многоотраслевой экономики"));
    QVERIFY(hasIcon);
    QCOMPARE(buttons, QStringList{"OK"});
    QVERIFY2(texts.size() >= 5, qPrintable(texts.join(" | ")));
    QCOMPARE(texts.at(0), QString("Модель Леонтьева многоотраслевой экономики"));
    QCOMPARE(texts.at(1), QSysInfo::prettyProductName());
    QVERIFY(texts.at(2).contains(QSysInfo::kernelVersion()));
    const qsizetype author = texts.indexOf("Разработчики: коллектив разработчиков программы");
    QVERIFY2(author > 2, qPrintable(texts.join(" | ")));
    QVERIFY(texts.value(author + 1).contains("href=\"https://ru.wikipedia.org/wiki/"));
    // The memory line, where the system tells the size.
    QFile meminfo("/proc/meminfo");
    if (meminfo.open(QIODevice::ReadOnly) && meminfo.readAll().startsWith("MemTotal:")) {
        QVERIFY2(texts.last().endsWith(" КБ"), qPrintable(texts.last()));
    }
}

void HelpAboutTest::aboutBoxLinkOpensInTheBrowser() {
    UrlCatcher browser;
    QDesktopServices::setUrlHandler("https", &browser, "open");
    QVERIFY(WithAboutBox(*table_, [](QDialog& box) {
        for (QLabel* label : box.findChildren<QLabel*>()) {
            if (label->textFormat() == Qt::RichText) {
                QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(4, label->height() / 2));
            }
        }
    }));
    QDesktopServices::unsetUrlHandler("https");
    QCOMPARE(browser.urls.size(), 1);
    QCOMPARE(browser.urls.front().toEncoded(),
             QUrl("https://ru.wikipedia.org/wiki/Межотраслевой_баланс").toEncoded());
}

QTEST_MAIN(HelpAboutTest)
#include "help_about_test.moc"
