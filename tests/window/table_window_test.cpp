// The table window, the gross output window and the calculate action, through the real
// windows: typing into the data grid, clicking "Расчет", the error boxes, the default error
// report, the pressed look of the panels, and the way back from the results.
#include "ColourScheme.h"
#include "InputDialogAnswerer.h"
#include "ModalBoxWatcher.h"
#include "QtWidgets.h"
#include "Startup.h"
#include "TableCells.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "platform/Application.h"
#include "platform/DecimalSeparator.h"
#include "qt/CellEditor.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>

#include <memory>

using platform::Application;

namespace {

// The cast gives null when the grid's widget is not a QTableView. The callers use the result
// without a check, so each grid passed here has to be built on one.
QTableView* View(platform::TStringGrid& grid) {
    return qobject_cast<QTableView*>(Handle(grid));
}

// Clicks the cell and types the text as a user does: the first key opens the editor, which
// takes the rest; Enter closes it.
void TypeIntoCell(platform::TStringGrid& grid, int column, int row, const QString& text,
                  bool finish = true) {
    // The text must not be empty, since its first character is sent on its own. That key goes to
    // the view, because no editor exists until it arrives; "200" is typed as "2" to the view and
    // "00" to the editor. The model's index takes the row first, the reverse of this function's
    // parameters.
    QTableView* view = View(grid);
    const QRect cell = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClick(view, text.at(0).toLatin1());
    // Editors closed before are deleted later; the open one is the visible one.
    platform::CellEditor* editor = nullptr;
    // An editor that is closed but not yet deleted is still found as a child, so taking the first
    // match could send the remaining keys to a previous cell's editor.
    for (platform::CellEditor* candidate : view->findChildren<platform::CellEditor*>()) {
        if (candidate->isVisible()) {
            editor = candidate;
        }
    }
    // A failure here is recorded and leaves this helper, but the calling test carries on with its
    // next statement.
    QVERIFY(editor != nullptr);
    QTest::keyClicks(editor, text.mid(1));
    // With finish false the editor stays open and the text is not confirmed with Enter, the state
    // that cellStillBeingEditedCountsWithWhatItShows needs.
    if (finish) {
        QTest::keyClick(editor, Qt::Key_Return);
    }
}

// Press and release both land at the panel's centre, because no position is given. The click is
// handled before this returns, so the callers can check boxes and windows on the next line.
void ClickPanel(platform::TPanel& panel) {
    QTest::mouseClick(Handle(panel), Qt::LeftButton);
}

// Colour and inner bevel are compared as one value, so a panel that changed just one of the two
// matches neither kPressed nor kReleased.
struct Look {
    platform::TColor color;
    platform::TBevelCut inner;
    bool operator==(const Look& other) const {
        return color == other.color && inner == other.inner;
    }
};

Look LookOf(const platform::TPanel& panel) {
    return {panel.Color(), panel.BevelInner()};
}

// These repeat what ApplyPressedLook and ApplyReleasedLook set instead of calling them, so a
// change of the looks there has to be made here as well.
const Look kPressed{kViolet, platform::TBevelCut::Lowered};
const Look kReleased{kLavender, platform::TBevelCut::None};

// One row per sector: two cost coefficients, then the final product. The outputs solve x1 = 0.2*x1
// + 0.3*x2 + 100 and x2 = 0.1*x1 + 0.4*x2 + 200. The determinant is 0.8*0.6 - 0.3*0.1 = 0.45, so
// x1 = (100*0.6 + 200*0.3) / 0.45 = 266.67 and x2 = (200*0.8 + 100*0.1) / 0.45 = 377.78.
const std::vector<std::vector<std::string>> kFirstExample{{"0.2", "0.3", "100"},
                                                          {"0.1", "0.4", "200"}};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for its
// namesake. The application object is made once for the whole run, while init and cleanup rebuild
// the forms and both dialog helpers around each test and each data row. The decimal separator
// belongs to the application, so it outlives a single test and has to be put back by a test that
// changes it.
class TableWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noGridShowsASelectionAfterCreation();
    void newTableShowsNoCurrentCell_data();
    void newTableShowsNoCurrentCell();
    void menusUseTheSystemMenuFont();
    void designedGeometryAndColours_data();
    void designedGeometryAndColours();
    void roadOfOneCalculation_data();
    void roadOfOneCalculation();
    void inputErrorsShowTheirBoxAndChangeNothing_data();
    void inputErrorsShowTheirBoxAndChangeNothing();
    void zeroFirstPivotReachesTheReportAndACorrectedTableComputes();
    void cellStillBeingEditedCountsWithWhatItShows();
    void panelStaysPressedWhileTheErrorBoxIsOpen();
    void panelMouseRules_data();
    void panelMouseRules();
    void grossOutputWindowHasNoKeyboardAccessToOk();
    void decimalCommaFromTheRegionalSettings();
    void separatorReadAgainWhenTheRegionalSettingsChange();

private:
    // The user's decimal symbol as the test sets it; null: the system's own.
    QString regionalDecimalSymbol_;
    // Declared after regionalDecimalSymbol_ and therefore destroyed before it: the callback given
    // to the application reads that string through the captured this.
    std::unique_ptr<platform::TApplication> application_;
    std::unique_ptr<ModalBoxWatcher> boxes_;
    std::unique_ptr<InputDialogAnswerer> countDialog_;
};

void TableWindowTest::initTestCase() {
    // The callback looks at the member each time it is called, so assigning a new symbol has no
    // effect until the application asks again. The test is for null, not for empty: QString()
    // selects the system's own separator.
    application_ = std::make_unique<platform::TApplication>([this] {
        return regionalDecimalSymbol_.isNull()
                   ? platform::ReadDecimalSeparator()
                   : platform::DecimalSeparatorFrom(regionalDecimalSymbol_.toStdU16String());
    });
    application_->Initialize();
    // The same text is expected as the caption of the default error report in
    // zeroFirstPivotReachesTheReportAndACorrectedTableComputes.
    application_->SetTitle("Модель Леонтьева многоотраслевой экономики");
}

// The windows as start-up leaves them after OK on the count dialog's "2", then the table window
// up as the sector-names window's OK leaves it.
void TableWindowTest::init() {
    // Both helpers exist before the forms do, so they are in place for whatever opens a box or the
    // count dialog from here on. New ones for each test also mean that the list of seen boxes
    // starts empty.
    boxes_ = std::make_unique<ModalBoxWatcher>();
    countDialog_ = std::make_unique<InputDialogAnswerer>();
    CreateForms();
    // The count is assigned directly, without going through the count dialog; a test that wants
    // another size answers the dialog itself.
    SectorCount = 2;
    Form1->Show();
    Form2->Hide();
    QVERIFY(QTest::qWaitForWindowExposed(Handle(*Form1)));
}

void TableWindowTest::cleanup() {
    // The forms go first, while the box watcher and the dialog answerer are still there.
    // SectorCount is a global that survives the forms, so it is set back by hand for the next
    // test.
    Application->DestroyForms();
    SectorCount = 0;
    countDialog_.reset();
    boxes_.reset();
}

void TableWindowTest::noGridShowsASelectionAfterCreation() {
    for (platform::TStringGrid* grid :
         {&Form1->StringGrid1, &Form1->StringGrid2, &Form1->StringGrid3}) {
        // A rectangle of four -1 values stands for no selection. The view's own selection model is
        // asked too, so that the grid's answer and what Qt holds cannot differ.
        QCOMPARE(grid->Selection(), (platform::TGridRect{-1, -1, -1, -1}));
        QCOMPARE(View(*grid)->selectionModel()->selectedIndexes().size(), 0);
    }
}

void TableWindowTest::newTableShowsNoCurrentCell_data() {
    // x is the column and y the row. Five sectors make five cost columns and one for the final
    // product, so the last cell is column 5, row 4.
    QTest::addColumn<QPoint>("lastTyped"); // the cell the user typed into before
    // Qt would move the mark of a removed cell to the new table's last cell.
    QTest::newRow("last cell of five sectors") << QPoint(5, 4);
    // Unlike the last cell, this one also exists in the table of three sectors, so its mark would
    // remain valid if it were merely carried over.
    QTest::newRow("first cell") << QPoint(0, 0);
}

// "Новая таблица" 5 -> 3: the new, empty data grid shows no current-cell mark, and no dotted
// frame is drawn in it, until the user puts one there.
void TableWindowTest::newTableShowsNoCurrentCell() {
    QFETCH(QPoint, lastTyped);
    platform::TStringGrid& grid = Form1->StringGrid1;
    // The answer is given before the click, because the count is asked for while the click is
    // being handled. Five sectors come first so that the second round makes the table smaller.
    countDialog_->Answer("5");
    Form1->N2.Click();
    QTest::mouseClick(Handle(Form2->BitBtn1), Qt::LeftButton);
    QVERIFY(Form1->Visible());
    TypeIntoCell(grid, lastTyped.x(), lastTyped.y(), "0.5");

    countDialog_->Answer("3");
    Form1->N2.Click();
    QTest::mouseClick(Handle(Form2->BitBtn1), Qt::LeftButton);
    // A table view draws the frame of its current cell only while it has the focus. Without an
    // active window and SetFocus the pixel check below could pass with a current cell still set.
    QVERIFY(QTest::qWaitForWindowActive(Handle(*Form1)));
    grid.SetFocus();

    // Three cost columns and the final product.
    QCOMPARE(grid.ColCount(), 4);
    QCOMPARE(grid.Selection(), (platform::TGridRect{-1, -1, -1, -1}));
    QVERIFY(!View(grid)->currentIndex().isValid());
    // Every pixel of the grid is its colour or a grid line's.
    const QImage image = View(grid)->viewport()->grab().toImage();
    // The comparison is exact, so a single pixel of a dotted frame, a highlight or text fails the
    // test. It relies on the new table's cells being empty.
    const QRgb cell = platform::ToQColor(platform::clWindow).rgb();
    const QRgb line = platform::ToQColor(platform::clBtnFace).rgb();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            QVERIFY2(pixel == cell || pixel == line,
                     qPrintable(QString("mark at %1, %2").arg(x).arg(y)));
        }
    }
}

// The window's Times New Roman is for its controls, not for the menu bar or its menus.
void TableWindowTest::menusUseTheSystemMenuFont() {
    auto* bar = Handle(*Form1)->findChild<QMenuBar*>();
    QVERIFY(bar != nullptr);
    // Shows that the window really has a font of its own. Child widgets normally inherit their
    // parent's font, which is what the menu bar must not do here.
    QCOMPARE(Handle(*Form1)->font().family(), QString("Times New Roman"));
    QCOMPARE(bar->font(), QApplication::font("QMenuBar"));
    for (const QAction* item : bar->actions()) {
        QVERIFY(item->menu() != nullptr);
        QCOMPARE(item->menu()->font(), QApplication::font("QMenu"));
    }
}

// The names are the object names of the widgets, by which the test finds them. The sizes of
// StaticText1 and StaticText2, 101 by 64 and 94 by 65, are also used by the static text test for
// its line breaks, so a change of the design concerns both.
void TableWindowTest::designedGeometryAndColours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<platform::TColor>("color");

    QTest::newRow("table area") << "Panel1" << QRect(0, 8, 695, 312) << kSky;
    QTest::newRow("data grid") << "StringGrid1" << QRect(184, 96, 441, 145) << platform::clWindow;
    QTest::newRow("corner title") << "StaticText1" << QRect(-4, 26, 101, 64) << kAqua;
    QTest::newRow("row title") << "StaticText2" << QRect(-4, 96, 94, 65) << kAqua;
    QTest::newRow("row headers") << "StringGrid3" << QRect(98, 98, 87, 47) << kAqua;
    QTest::newRow("column headers") << "StringGrid2" << QRect(110, 64, 125, 25) << kAqua;
    QTest::newRow("cost title") << "StaticText3" << QRect(108, 18, 125, 47) << kAqua;
    QTest::newRow("final product title") << "StaticText4" << QRect(587, 18, 85, 62) << kAqua;
    QTest::newRow("Расчет") << "Panel2" << QRect(414, 259, 126, 43) << kLavender;
    QTest::newRow("Выход") << "Panel3" << QRect(549, 259, 125, 43) << kLavender;
}

// The design as built, before any count has laid the table out; the colours as the creation
// handler leaves them.
void TableWindowTest::designedGeometryAndColours() {
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    QFETCH(platform::TColor, color);
    // A second form, neither created by CreateForms nor shown, supplies the geometry. Form1 was
    // already shown by init with a count of two, so only its colours are compared.
    const TForm1 designed;
    auto* designedWidget = Handle(designed)->findChild<QWidget*>(name);
    QVERIFY(designedWidget != nullptr);
    QCOMPARE(designedWidget->geometry(), bounds);
    auto* widget = Handle(*Form1)->findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    const platform::TControl* controls[] = {
        &Form1->Panel1,      &Form1->StringGrid1, &Form1->StaticText1, &Form1->StaticText2,
        &Form1->StringGrid3, &Form1->StringGrid2, &Form1->StaticText3, &Form1->StaticText4,
        &Form1->Panel2,      &Form1->Panel3};
    // The colour belongs to the control, not to the widget found by name, so the control is looked
    // up by its handle. A new data row needs its control in this list too, or its colour is not
    // compared.
    for (const platform::TControl* control : controls) {
        if (Handle(*control) == widget) {
            QCOMPARE(control->Color(), color);
        }
    }
}

void TableWindowTest::roadOfOneCalculation_data() {
    QTest::addColumn<bool>("byCloseCommand");
    QTest::newRow("OK panel") << false;
    QTest::newRow("close command") << true;
}

// Goes from typed cells to the results and back, once for each way of leaving the results window;
// both ways must end in the same state.
void TableWindowTest::roadOfOneCalculation() {
    QFETCH(bool, byCloseCommand);
    const char* typed[2][3] = {{"0.2", "0.3", "100"}, {"0.1", "0.4", "200"}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            TypeIntoCell(Form1->StringGrid1, column, row, typed[row][column]);
        }
    }
    ClickPanel(Form1->Panel2);

    QVERIFY(boxes_->boxes.empty());
    // The outputs are written with 15 significant digits, three before the separator and twelve
    // after it. The working is shown at kFirstExample.
    QCOMPARE(Form3->StringGrid1.Cells(1, 0), std::string("266.666666666667"));
    QCOMPARE(Form3->StringGrid1.Cells(1, 1), std::string("377.777777777778"));
    QVERIFY(Form3->Visible());
    QVERIFY(!Form1->Visible());
    QCOMPARE(LookOf(Form1->Panel2), kReleased);

    if (byCloseCommand) {
        Handle(*Form3)->close();
    } else {
        ClickPanel(Form3->Panel3);
    }
    QVERIFY(Form1->Visible());
    QVERIFY(!Form3->Visible());
    // Leaving the results empties both columns of their grid, while the table the user typed must
    // still be there, as the last check shows.
    for (int row = 0; row < 5; ++row) {
        QCOMPARE(Form3->StringGrid1.Cells(0, row), std::string());
        QCOMPARE(Form3->StringGrid1.Cells(1, row), std::string());
    }
    QCOMPARE(Form1->StringGrid1.Cells(2, 1), std::string("200"));
}

void TableWindowTest::inputErrorsShowTheirBoxAndChangeNothing_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString consumption = "Ошибка при вводе потребления/производства";
    const QString finalProduct = "Ошибка при вводе конечного продукта";
    // With two sectors, columns 0 and 1 hold costs and column 2 the final product; the column
    // alone decides which of the two messages is expected.
    QTest::newRow("empty cost cell") << 1 << 0 << "" << consumption;
    QTest::newRow("letters in a cost cell") << 0 << 1 << "abc" << consumption;
    QTest::newRow("empty final product") << 2 << 1 << "" << finalProduct;
    // The text is a well-formed number, but the largest double is about 1.8E308, so it is refused
    // for its range and not for its spelling.
    QTest::newRow("final product beyond a double") << 2 << 0 << "1E400" << finalProduct;
}

void TableWindowTest::inputErrorsShowTheirBoxAndChangeNothing() {
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, message);
    FillCells(Form1->StringGrid1, kFirstExample);
    // Just one cell of a valid table is replaced, so the box that appears can only be about that
    // cell.
    Form1->StringGrid1.SetCells(column, row, text.toStdString());

    ClickPanel(Form1->Panel2);

    QCOMPARE(boxes_->boxes.size(), std::size_t(1));
    const SeenBox& box = boxes_->boxes.front();
    QCOMPARE(box.caption, QString("Error"));
    QCOMPARE(box.text, message);
    QCOMPARE(box.buttons, QStringList{"OK"});
    QVERIFY(Form1->Visible());
    QVERIFY(!Form3->Visible());
    QCOMPARE(Form3->StringGrid1.Cells(1, 0), std::string());
    // The refused text stays in its cell for the user to correct, and the other cells and the
    // sector count are left as they were.
    QCOMPARE(Form1->StringGrid1.Cells(column, row), text.toStdString());
    QCOMPARE(Form1->StringGrid1.Cells(0, 0), std::string("0.2"));
    QCOMPARE(SectorCount, 2);
}

void TableWindowTest::zeroFirstPivotReachesTheReportAndACorrectedTableComputes() {
    // The first pivot is 1 - 1 = 0. The system itself can be solved, its determinant being 0*1 -
    // 0.5*0.5 = -0.25, so it is the elimination order that meets the division by zero. The error
    // arrives in the application's report, captioned with its title, and not in a box captioned
    // "Error".
    FillCells(Form1->StringGrid1, {{"1", "0.5", "1"}, {"0.5", "0", "1"}});
    ClickPanel(Form1->Panel2);
    QCOMPARE(boxes_->boxes.size(), std::size_t(1));
    QCOMPARE(boxes_->boxes.front().caption, QString("Модель Леонтьева многоотраслевой экономики"));
    QCOMPARE(boxes_->boxes.front().text, QString("Floating point division by zero."));
    QVERIFY(Form1->Visible());
    QVERIFY(!Form3->Visible());
    QCOMPARE(Form3->StringGrid1.Cells(1, 0), std::string());
    // The panel never stays pressed after a failure.
    QCOMPARE(LookOf(Form1->Panel2), kReleased);

    FillCells(Form1->StringGrid1, kFirstExample);
    ClickPanel(Form1->Panel2);
    // Still the one box from the failed run: the corrected table added none.
    QCOMPARE(boxes_->boxes.size(), std::size_t(1));
    QCOMPARE(Form3->StringGrid1.Cells(1, 0), std::string("266.666666666667"));
    QVERIFY(Form3->Visible());
}

void TableWindowTest::cellStillBeingEditedCountsWithWhatItShows() {
    FillCells(Form1->StringGrid1, kFirstExample);
    // The stored cell is emptied first. Were the open editor's text not taken over, the
    // calculation would meet an empty final product and show an error box instead of the result.
    Form1->StringGrid1.SetCells(2, 1, "");
    TypeIntoCell(Form1->StringGrid1, 2, 1, "200", false);
    ClickPanel(Form1->Panel2);
    QVERIFY(boxes_->boxes.empty());
    QCOMPARE(Form3->StringGrid1.Cells(1, 1), std::string("377.777777777778"));
}

void TableWindowTest::panelStaysPressedWhileTheErrorBoxIsOpen() {
    FillCells(Form1->StringGrid1, {{"", "", ""}, {"", "", ""}});
    Look whileOpen{};
    // The look has to be sampled from inside the box's lifetime, since the panel is already
    // released when ClickPanel returns. The callback writes to a local variable, so it must not be
    // called after this test ends; cleanup discards it along with boxes_.
    boxes_->whileOpen = [&whileOpen] { whileOpen = LookOf(Form1->Panel2); };
    ClickPanel(Form1->Panel2);
    // All six cells are empty, yet one box appears: the calculation stops at the first bad cell.
    QCOMPARE(boxes_->boxes.size(), std::size_t(1));
    QCOMPARE(whileOpen, kPressed);
    QCOMPARE(LookOf(Form1->Panel2), kReleased);
}

// Each sequence ends with every button released; "boxes" counts calculate actions, each of
// which meets the empty table's error box.
void TableWindowTest::panelMouseRules_data() {
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<int>("actions");
    QTest::newRow("left click") << "left click" << 1;
    // Right and middle buttons show the pressed look like the left one, but start no calculation.
    QTest::newRow("right click") << "right click" << 0;
    QTest::newRow("middle click") << "middle click" << 0;
    QTest::newRow("left released off the panel") << "left off" << 0;
    // The plain click at the start accounts for the single action; the double-click event and the
    // release after it must not add another.
    QTest::newRow("double click") << "double click" << 1;
}

void TableWindowTest::panelMouseRules() {
    QFETCH(QString, sequence);
    QFETCH(int, actions);
    QWidget* panel = Handle(Form1->Panel2);
    Look pressed{};
    if (sequence == "left click") {
        QTest::mouseClick(panel, Qt::LeftButton);
    } else if (sequence == "right click" || sequence == "middle click") {
        const Qt::MouseButton button =
            sequence == "right click" ? Qt::RightButton : Qt::MiddleButton;
        QTest::mousePress(panel, button);
        // Read between press and release, because the release restores the other look.
        pressed = LookOf(Form1->Panel2);
        QTest::mouseRelease(panel, button);
        QCOMPARE(pressed, kPressed);
    } else if (sequence == "left off") {
        QTest::mousePress(panel, Qt::LeftButton);
        pressed = LookOf(Form1->Panel2);
        // The negative position lies above and to the left of the panel. Letting go there cancels
        // the action but must still restore the released look.
        QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(-20, -20));
        QCOMPARE(pressed, kPressed);
    } else {
        // What the window system delivers for a double click: the second press comes as a
        // double-click event.
        QTest::mouseClick(panel, Qt::LeftButton);
        QTest::mouseDClick(panel, Qt::LeftButton);
        QTest::mouseRelease(panel, Qt::LeftButton);
    }
    QCOMPARE(static_cast<int>(boxes_->boxes.size()), actions);
    QCOMPARE(LookOf(Form1->Panel2), kReleased);
    QVERIFY(Form1->Visible());
}

void TableWindowTest::grossOutputWindowHasNoKeyboardAccessToOk() {
    FillCells(Form1->StringGrid1, kFirstExample);
    ClickPanel(Form1->Panel2);
    QVERIFY(Form3->Visible());
    QWidget* frame = Handle(*Form3);
    // Return is the main key and Enter the one on the keypad; Qt reports them separately, so both
    // are tried.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space}) {
        QTest::keyClick(frame, key);
        QVERIFY(Form3->Visible());
    }
    // The Tab key must pass the panel by but may reach the grid. The flag is tested on its own, as
    // a focus policy can combine several.
    QVERIFY((Handle(Form3->Panel3)->focusPolicy() & Qt::TabFocus) == 0);
    QVERIFY((Handle(Form3->StringGrid1)->focusPolicy() & Qt::TabFocus) != 0);
}

// Run with a decimal-comma locale in the environment; elsewhere there is nothing to see.
void TableWindowTest::decimalCommaFromTheRegionalSettings() {
    if (Application->DecimalSeparator() != ',') {
        QSKIP("the regional settings here use a decimal point");
    }
    // The same table that computes with a decimal point is refused here at its first cost, "0.2".
    FillCells(Form1->StringGrid1, kFirstExample);
    ClickPanel(Form1->Panel2);
    QCOMPARE(boxes_->boxes.size(), std::size_t(1));
    QCOMPARE(boxes_->boxes.front().text, QString("Ошибка при вводе потребления/производства"));

    // The costs are now spelled with commas and pass, so the error moves on to "200.5" in the last
    // column. The list of boxes keeps growing within a test, hence the count of two and the look
    // at its last entry.
    FillCells(Form1->StringGrid1, {{"0,2", "0,3", "100"}, {"0,1", "0,4", "200.5"}});
    ClickPanel(Form1->Panel2);
    QCOMPARE(boxes_->boxes.size(), std::size_t(2));
    QCOMPARE(boxes_->boxes.back().text, QString("Ошибка при вводе конечного продукта"));

    Form1->StringGrid1.SetCells(2, 1, "200");
    ClickPanel(Form1->Panel2);
    QCOMPARE(Form3->StringGrid1.Cells(1, 0), std::string("266,666666666667"));
    QCOMPARE(Form3->StringGrid1.Cells(1, 1), std::string("377,777777777778"));
}

namespace {

// What the window system sends the application when the user changes the regional settings.
void ChangeRegionalSettings() {
    // sendEvent delivers the event before it returns and does not take ownership, so the event can
    // live on the stack and the new separator can be checked straight after the call.
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
}

} // namespace

// The separator is read again at each change of the regional settings, and the next
// calculation reads and writes numbers with the new one; nothing else re-reads it.
void TableWindowTest::separatorReadAgainWhenTheRegionalSettingsChange() {
    const char atStart = Application->DecimalSeparator();
    regionalDecimalSymbol_ = ",";
    // If the system already uses a comma, the old and the new separator are the same and this
    // check could not tell a premature reading from none.
    if (atStart != ',') {
        QCOMPARE(Application->DecimalSeparator(), atStart); // not before the change
    }
    ChangeRegionalSettings();
    QCOMPARE(Application->DecimalSeparator(), ',');
    FillCells(Form1->StringGrid1, {{"0,2", "0,3", "100"}, {"0,1", "0,4", "200"}});
    ClickPanel(Form1->Panel2);
    QVERIFY(boxes_->boxes.empty());
    QCOMPARE(Form3->StringGrid1.Cells(1, 0), std::string("266,666666666667"));
    // Closes the results and brings the table window back for the next calculation.
    ClickPanel(Form3->Panel3);

    regionalDecimalSymbol_ = ".";
    ChangeRegionalSettings();
    QCOMPARE(Application->DecimalSeparator(), '.');
    // The table still holds the numbers typed with commas, which the point now in force makes
    // unreadable. The earlier run showed no box, so this is the first.
    ClickPanel(Form1->Panel2);
    QCOMPARE(boxes_->boxes.size(), std::size_t(1));
    QCOMPARE(boxes_->boxes.front().text, QString("Ошибка при вводе потребления/производства"));
    FillCells(Form1->StringGrid1, kFirstExample);
    ClickPanel(Form1->Panel2);
    QCOMPARE(Form3->StringGrid1.Cells(1, 0), std::string("266.666666666667"));

    // The application is shared by all tests, so the system's separator is put back. Resetting the
    // string alone would not do it; the event makes the application read it again.
    regionalDecimalSymbol_ = QString();
    ChangeRegionalSettings();
}

// Supplies main with a QApplication and runs the slots. The moc output is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TableWindowTest)
#include "table_window_test.moc"
