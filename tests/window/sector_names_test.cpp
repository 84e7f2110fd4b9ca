// The sector-names window, the count dialog and the table geometry, through the real windows:
// start-up with every kind of count, the names on their way into the table and the results,
// "Новая таблица" accepted and refused, and the window's keys.
#include "InputDialogAnswerer.h"
#include "ModalBoxWatcher.h"
#include "QtWidgets.h"
#include "Startup.h"
#include "TableCells.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "UserInput.h"
#include "platform/Application.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

using platform::Application;

namespace {

// The table's sizes and counts for n sectors, in their order: cost title width, column-header
// width and columns, final product title left, row title height, row-header height and rows,
// data grid height, width, columns and rows.
const std::vector<int> kLayouts[] = {
    {130, 130, 2, 268, 50, 50, 2, 50, 195, 3, 2},
    {195, 195, 3, 333, 75, 75, 3, 75, 260, 4, 3},
    {260, 260, 4, 398, 100, 100, 4, 100, 325, 5, 4},
    {325, 325, 5, 463, 125, 125, 5, 125, 390, 6, 5},
};

// The smallest count is 2, so count n sits at index n - 2: 2 reads the first row and 5 the last.
// Nothing checks n here, and a caller has to pass 2 to 5. The reference points into static data
// and stays valid for the whole run.
const std::vector<int>& LayoutFor(int n) {
    return kLayouts[n - 2];
}

// Reads the live controls in the same order as a row of kLayouts, so the two compare element by
// element. Swapping two entries here means swapping them in the table and in the indices BoundsFor
// uses.
std::vector<int> TableLayout() {
    return {
        Form1->StaticText3.Width(),    Form1->StringGrid2.Width(),   Form1->StringGrid2.ColCount(),
        Form1->StaticText4.Left(),     Form1->StaticText2.Height(),  Form1->StringGrid3.Height(),
        Form1->StringGrid3.RowCount(), Form1->StringGrid1.Height(),  Form1->StringGrid1.Width(),
        Form1->StringGrid1.ColCount(), Form1->StringGrid1.RowCount()};
}

// The bounds of the six controls the layout sizes, every other edge as designed.
QList<QRect> TableBounds() {
    // The order has to match the rectangles in BoundsFor, since the two lists are compared
    // position by position.
    const platform::TControl* controls[] = {&Form1->StaticText3, &Form1->StringGrid2,
                                            &Form1->StaticText4, &Form1->StaticText2,
                                            &Form1->StringGrid3, &Form1->StringGrid1};
    QList<QRect> bounds;
    for (const platform::TControl* control : controls) {
        bounds << QRect(control->Left(), control->Top(), control->Width(), control->Height());
    }
    return bounds;
}

// Combines the fixed edges with the sizes from the kLayouts row. Entries 2, 6, 9 and 10 are column
// and row counts, so no rectangle uses them. For n = 3 the last rectangle is QRect(184, 96, 260,
// 75): the width comes from entry 8 and the height from entry 7.
QList<QRect> BoundsFor(int n) {
    const std::vector<int>& sizes = LayoutFor(n);
    return {QRect(108, 18, sizes[0], 47), QRect(110, 64, sizes[1], 25),
            QRect(sizes[3], 18, 85, 62),  QRect(-4, 96, 94, sizes[4]),
            QRect(98, 98, 87, sizes[5]),  QRect(184, 96, sizes[8], sizes[7])};
}

// "1" for a visible name field, "-" for a hidden one, fields 1 to 5.
QString VisibleNameFields() {
    QString shown;
    for (int number = 1; number <= 5; ++number) {
        // A hidden field still takes a place in the string, so the position tells which field is
        // missing and not just how many are.
        shown += SectorNameField(number).Visible() ? QString::number(number) : QString("-");
    }
    return shown;
}

// The string VisibleNameFields gives when the first n fields show: for n = 3 it is "123" followed
// by two dashes, "123--".
QString ShownFor(int n) {
    return QString("12345").left(n) + QString(5 - n, '-');
}

// Names go into fields 1, 2 and so on through real key presses. The window has to be active, and
// there should be no more names than visible fields.
void TypeNames(const QStringList& names) {
    for (int i = 0; i < names.size(); ++i) {
        platform::TEdit& field = SectorNameField(i + 1);
        // The focus moves first because the keys are meant for the field the user would be in, and
        // leaving the previous field is part of what the tests go through.
        field.SetFocus();
        TypeText(Handle(field), names[i]);
    }
}

void Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Cells takes the column first and then the row, so the row headers run down column 0 here, while
// ColumnHeaders runs along row 0.
QStringList RowHeaders(int n) {
    QStringList names;
    for (int i = 0; i < n; ++i) {
        names << QString::fromStdString(Form1->StringGrid3.Cells(0, i));
    }
    return names;
}

QStringList ColumnHeaders(int n) {
    QStringList names;
    for (int i = 0; i < n; ++i) {
        names << QString::fromStdString(Form1->StringGrid2.Cells(i, 0));
    }
    return names;
}

// Reads the results grid whether or not its window is showing. Column 0 holds the sector names and
// column 1 the gross output. Asking for more rows than there are sectors shows what is left below
// the table.
QStringList ResultColumn(int column, int n) {
    QStringList texts;
    for (int i = 0; i < n; ++i) {
        texts << QString::fromStdString(Form3->StringGrid1.Cells(column, i));
    }
    return texts;
}

// Walks the grid column by column, with n + 1 columns because the final product stands to the
// right of the n coefficient columns. For three sectors that gives 12 texts, the last three being
// the final product. Expected lists have to be written in this order, not row by row as for
// FillCells.
QStringList DataCells(int n) {
    QStringList texts;
    for (int column = 0; column <= n; ++column) {
        for (int row = 0; row < n; ++row) {
            texts << QString::fromStdString(Form1->StringGrid1.Cells(column, row));
        }
    }
    return texts;
}

// A, then Y, row by row; its gross output is 100, 100, 10.
const std::vector<std::vector<std::string>> kThreeSectors{
    {"0.2", "0", "0", "80"}, {"0", "0.5", "0", "50"}, {"0", "0", "0", "10"}};
// With coefficients on the diagonal alone, each sector stands by itself and its output is Y / (1 -
// a): 80 / 0.8 = 100, 50 / 0.5 = 100 and 10 / 1 = 10.
const QStringList kThreeResults{"100", "100", "10"};
// The blanks around the last name are deliberate test data: the comparisons with the headers and
// results fail if a name is trimmed on its way.
const QStringList kThreeNames{"Промышленность", "Сельское хозяйство", " Транспорт "};

} // namespace

// Drives the real windows through the global form pointers. Qt Test runs init and cleanup around
// every data row, so each row begins with no windows, no queued answers and a count of 0. A slot
// with the suffix _data supplies the rows of the slot it is named after.
class SectorNamesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startUpLaysOutTheTableForTheCount_data();
    void startUpLaysOutTheTableForTheCount();
    void windowDesign_data();
    void windowDesign();
    void tabVisitsTheVisibleFieldsThenOk_data();
    void tabVisitsTheVisibleFieldsThenOk();
    void startUpCountNotAcceptedFallsBackToTwoSectors_data();
    void startUpCountNotAcceptedFallsBackToTwoSectors();
    void namesStayInTheTableAndTheResultsAlongTheRoad();
    void newTableEmptiesTheCellsAndTheNames_data();
    void newTableEmptiesTheCellsAndTheNames();
    void newTableNotAcceptedKeepsTheTable_data();
    void newTableNotAcceptedKeepsTheTable();
    void newTableComesUpWithTheFocusInFieldOne_data();
    void newTableComesUpWithTheFocusInFieldOne();
    void keysOfTheSectorNamesWindow_data();
    void keysOfTheSectorNamesWindow();

private:
    void StartUp();
    void EnterNames(const QStringList& names);

    // Made once for all tests, while the two watchers below are replaced for every row.
    std::unique_ptr<platform::TApplication> application_;
    std::unique_ptr<ModalBoxWatcher> boxes_;
    std::unique_ptr<InputDialogAnswerer> countDialog_;
};

// Runs once, before the first row. The QApplication that QTEST_MAIN makes already exists by then.
void SectorNamesTest::initTestCase() {
    application_ = std::make_unique<platform::TApplication>();
    application_->Initialize();
    application_->SetTitle("Модель Леонтьева многоотраслевой экономики");
}

// Fresh watchers start with empty lists, which is why tests can check exact numbers of boxes and
// dialogs without subtracting those of earlier rows.
void SectorNamesTest::init() {
    boxes_ = std::make_unique<ModalBoxWatcher>();
    countDialog_ = std::make_unique<InputDialogAnswerer>();
}

// Runs after failed rows too, so a test that stops halfway leaves no windows or count to the next
// one. The windows go first, while the watchers are still in place.
void SectorNamesTest::cleanup() {
    Application->DestroyForms();
    SectorCount = 0;
    countDialog_.reset();
    boxes_.reset();
}

// The windows created in the start-up order; the table window's creation handler asks for the
// count with the answers queued.
void SectorNamesTest::StartUp() {
    // The count dialog opens inside this call, so a test has to queue its answer with Answer or
    // Leaving before it calls StartUp.
    CreateForms();
    // Key presses and focus checks that follow depend on the active window:
    // QApplication::focusWidget is null while the program has none.
    QVERIFY(QTest::qWaitForWindowActive(Handle(*Form2)));
}

// Goes the user's way from the names to the table: after the click the tests expect the table
// window to be visible with the names in its headers.
void SectorNamesTest::EnterNames(const QStringList& names) {
    TypeNames(names);
    Click(Handle(Form2->BitBtn1));
}

void SectorNamesTest::startUpLaysOutTheTableForTheCount_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<int>("n");
    // A null QString marks the row that types nothing. It differs from the "" used in the rows for
    // refused counts, which stands for a field emptied by the user.
    QTest::newRow("OK on the 2 it opens with") << QString() << Leave::Ok << 2;
    QTest::newRow("3 with Enter") << "3" << Leave::Enter << 3;
    QTest::newRow("4") << "4" << Leave::Ok << 4;
    QTest::newRow("5") << "5" << Leave::Ok << 5;
    QTest::newRow("leading blank") << " 3" << Leave::Ok << 3;
    QTest::newRow("hexadecimal") << "$4" << Leave::Ok << 4;
}

void SectorNamesTest::startUpLaysOutTheTableForTheCount() {
    QFETCH(QString, typed);
    QFETCH(Leave, leave);
    QFETCH(int, n);
    // isNull is true for QString() but false for "", so this branch is taken just by the row that
    // keeps the text the dialog opened with.
    if (typed.isNull()) {
        countDialog_->Leaving(leave);
    } else {
        countDialog_->Answer(typed, leave);
    }
    StartUp();

    // Exactly one dialog: an accepted count must not lead to a second question.
    QCOMPARE(countDialog_->dialogs.size(), std::size_t(1));
    const SeenInputDialog& seen = countDialog_->dialogs.front();
    QCOMPARE(seen.caption, QString("Отрасли экономики"));
    QCOMPARE(seen.prompt, QString("Введите, пожалуйста, количество отраслей (2-5)"));
    // The suggested "2" is selected when the dialog opens, so typing replaces it. Without the
    // selection a typed 3 would join the 2 instead.
    QCOMPARE(seen.selectedText, QString("2"));
    QVERIFY(boxes_->boxes.empty());

    // The count, the table and the name fields are checked separately because each could follow a
    // different number. For 3 the count is 3, the data grid has 4 columns and 3 rows, and the
    // fields read "123--".
    QCOMPARE(SectorCount, n);
    QCOMPARE(TableLayout(), LayoutFor(n));
    QCOMPARE(TableBounds(), BoundsFor(n));
    QCOMPARE(VisibleNameFields(), ShownFor(n));
    // All five fields are looked at, the hidden ones included, since a larger table could bring a
    // leftover text into view later.
    for (int number = 1; number <= 5; ++number) {
        QCOMPARE(SectorNameField(number).Text(), std::string());
    }
    QVERIFY(Form2->Visible());
    QVERIFY(Form2->Panel1.Visible());
    // At this point the table window exists and is laid out, but it stays hidden until the names
    // are accepted.
    QVERIFY(!Form1->Visible());
    QVERIFY(!Form1->Panel1.Visible());
}

void SectorNamesTest::windowDesign_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");
    // The first text labels the row, and the second is the object name the test looks the widget
    // up by. Renaming a control in the window breaks the lookup here.
    QTest::newRow("title frame") << "Bevel1" << QRect(10, 10, 488, 64);
    QTest::newRow("title") << "Label1" << QRect(41, 31, 416, 32);
    QTest::newRow("name fields' panel") << "Panel1" << QRect(10, 83, 488, 156);
    QTest::newRow("field 1, left column") << "Edit1" << QRect(31, 10, 157, 25);
    QTest::newRow("field 2, right column") << "Edit2" << QRect(290, 10, 156, 25);
    QTest::newRow("field 3, left column") << "Edit3" << QRect(31, 52, 157, 25);
    QTest::newRow("field 4, right column") << "Edit4" << QRect(290, 52, 156, 25);
    QTest::newRow("field 5, centred on the third line") << "Edit5" << QRect(155, 93, 157, 25);
    QTest::newRow("OK") << "BitBtn1" << QRect(393, 248, 97, 33);
}

void SectorNamesTest::windowDesign() {
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    // Five sectors bring up all five name fields. With a smaller count the rows for the later
    // fields would fail the visibility check.
    countDialog_->Answer("5");
    StartUp();
    auto* widget = Handle(*Form2)->findChild<QWidget*>(name);
    // findChild gives null for an unknown name, and the check stops the test before the pointer is
    // used.
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->geometry(), bounds);
    QVERIFY(widget->isVisible());
    QCOMPARE(Form2->Label1.Caption(), std::string("Введите наименование отраслей"));
    QCOMPARE(Form2->BitBtn1.Caption(), std::string("OK"));
    QVERIFY(Form2->BitBtn1.Default());
    // value(0) gives an empty string when the font has no family, so a missing font fails the
    // comparison instead of reading past the list.
    QCOMPARE(widget->font().families().value(0), QString("Arial"));
    QCOMPARE(widget->font().pixelSize(), 19);
}

void SectorNamesTest::tabVisitsTheVisibleFieldsThenOk_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("visits");
    // The list starts at Edit2 because the focus is already in Edit1 when the first Tab comes. It
    // ends at Edit1 to show that Tab on the button wraps round to the start.
    QTest::newRow("2") << "2" << QStringList{"Edit2", "BitBtn1", "Edit1"};
    QTest::newRow("3") << "3" << QStringList{"Edit2", "Edit3", "BitBtn1", "Edit1"};
    QTest::newRow("4") << "4" << QStringList{"Edit2", "Edit3", "Edit4", "BitBtn1", "Edit1"};
    // The order follows neither the numbers nor the places of the fields: field 5 sits on the line
    // below field 4 but comes before it.
    QTest::newRow("5: field 5 before field 4")
        << "5" << QStringList{"Edit2", "Edit3", "Edit5", "Edit4", "BitBtn1", "Edit1"};
}

void SectorNamesTest::tabVisitsTheVisibleFieldsThenOk() {
    QFETCH(QString, count);
    QFETCH(QStringList, visits);
    countDialog_->Answer(count);
    StartUp();
    QCOMPARE(QApplication::focusWidget(), Handle(Form2->Edit1));
    QStringList seen;
    for (int step = 0; step < visits.size(); ++step) {
        // The focus widget is asked for anew at every step, because the key has to go to the field
        // the last Tab reached. For two sectors there are three steps: Edit2, BitBtn1, Edit1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, visits);
}

void SectorNamesTest::startUpCountNotAcceptedFallsBackToTwoSectors_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<bool>("inputError");
    // The rows for a dialog left without OK type a valid 5. If the text were taken in spite of
    // that, the count would be 5 and not the 2 checked below.
    QTest::newRow("Cancel") << "5" << Leave::Cancel << false;
    QTest::newRow("Escape") << "5" << Leave::Escape << false;
    QTest::newRow("title bar") << "5" << Leave::TitleBar << false;
    // A whole number outside 2 to 5 falls back without a message, while a text that is no whole
    // number brings the error box as well. The last column tells these cases apart.
    QTest::newRow("7, above the range") << "7" << Leave::Ok << false;
    QTest::newRow("1, below the range") << "1" << Leave::Ok << false;
    QTest::newRow("0") << "0" << Leave::Ok << false;
    QTest::newRow("abc") << "abc" << Leave::Ok << true;
    QTest::newRow("empty text") << "" << Leave::Ok << true;
    // Reading this text as 2 would give the same table as the fallback, so the error box is what
    // shows that it was refused.
    QTest::newRow("2.0 is no whole number") << "2.0" << Leave::Enter << true;
}

// The count and the table agree on two sectors, so "Расчет" computes what it shows.
void SectorNamesTest::startUpCountNotAcceptedFallsBackToTwoSectors() {
    QFETCH(QString, typed);
    QFETCH(Leave, leave);
    QFETCH(bool, inputError);
    countDialog_->Answer(typed, leave);
    StartUp();

    if (inputError) {
        QCOMPARE(boxes_->boxes.size(), std::size_t(1));
        QCOMPARE(boxes_->boxes.front().caption, QString("Error"));
        QCOMPARE(boxes_->boxes.front().text, QString("Ошибка ввода"));
        QCOMPARE(boxes_->boxes.front().icon, QMessageBox::Critical);
        QCOMPARE(boxes_->boxes.front().buttons, QStringList{"OK"});
    } else {
        QVERIFY(boxes_->boxes.empty());
    }
    QCOMPARE(SectorCount, 2);
    QCOMPARE(TableLayout(), LayoutFor(2));
    QCOMPARE(VisibleNameFields(), ShownFor(2));
    QVERIFY(Form2->Visible());
    QVERIFY(!Form1->Visible());

    EnterNames({"Уголь", "Сталь"});
    QVERIFY(Form1->Visible());
    QVERIFY(Form1->Panel1.Visible());
    QCOMPARE(RowHeaders(2), (QStringList{"Уголь", "Сталь"}));
    // The equations are 0.8a - 0.3b = 100 and 0.6b - 0.1a = 200. Their determinant is 0.48 - 0.03
    // = 0.45, so a = 120 / 0.45 = 266.67 and b = 170 / 0.45 = 377.78, shown with 15 significant
    // digits below.
    FillCells(Form1->StringGrid1, {{"0.2", "0.3", "100"}, {"0.1", "0.4", "200"}});
    Click(Handle(Form1->Panel2));
    // The number of boxes is the same as before the click: the calculation adds no message of its
    // own.
    QCOMPARE(boxes_->boxes.size(), std::size_t(inputError ? 1 : 0));
    QVERIFY(Form3->Visible());
    QCOMPARE(ResultColumn(0, 2), (QStringList{"Уголь", "Сталь"}));
    QCOMPARE(ResultColumn(1, 2), (QStringList{"266.666666666667", "377.777777777778"}));
}

void SectorNamesTest::namesStayInTheTableAndTheResultsAlongTheRoad() {
    countDialog_->Answer("3");
    StartUp();
    EnterNames(kThreeNames);

    QVERIFY(Form1->Visible());
    QVERIFY(Form1->Panel1.Visible());
    QVERIFY(!Form2->Visible());
    // Accepting the names hides the fields themselves and not just their window. The tests for a
    // refused new table rely on this state.
    QCOMPARE(VisibleNameFields(), QString("-----"));
    QCOMPARE(RowHeaders(3), kThreeNames);
    QCOMPARE(ColumnHeaders(3), kThreeNames);
    // The names are in the results grid before anything has been calculated.
    QCOMPARE(ResultColumn(0, 3), kThreeNames);

    // Twice round: to the results and back by the OK panel, then by the close command.
    for (int round = 0; round < 2; ++round) {
        // Coming back clears the gross output, as the end of the loop checks, so the second
        // round's figures have to come from a new calculation.
        FillCells(Form1->StringGrid1, kThreeSectors);
        Click(Handle(Form1->Panel2));
        QVERIFY(boxes_->boxes.empty());
        QVERIFY(Form3->Visible());
        QVERIFY(!Form1->Visible());
        QCOMPARE(ResultColumn(0, 3), kThreeNames);
        QCOMPARE(ResultColumn(1, 3), kThreeResults);

        if (round == 0) {
            // The two ways back must leave the same state, so the checks after the branch are
            // shared.
            Click(Handle(Form3->Panel3));
        } else {
            Handle(*Form3)->close();
        }
        QVERIFY(Form1->Visible());
        QVERIFY(Form1->Panel1.Visible());
        QCOMPARE(RowHeaders(3), kThreeNames);
        QCOMPARE(ColumnHeaders(3), kThreeNames);
        QCOMPARE(ResultColumn(0, 3), kThreeNames);
        QCOMPARE(ResultColumn(1, 3), (QStringList{"", "", ""}));
    }
}

void SectorNamesTest::newTableEmptiesTheCellsAndTheNames_data() {
    // One row shrinks the table, one keeps its size and one enlarges it. The same size matters
    // because a program that reacted to a changed count alone would keep the old cells.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("5 to 3") << "5"
                            << "3";
    QTest::newRow("3 again") << "3"
                             << "3";
    QTest::newRow("2 to 5") << "2"
                            << "5";
}

void SectorNamesTest::newTableEmptiesTheCellsAndTheNames() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    const int n = after.toInt();
    countDialog_->Answer(before);
    StartUp();
    const int earlier = before.toInt();
    // mid(0, earlier) takes as many letters as there are visible fields: "A", "B" for a table of
    // two.
    EnterNames(QStringList{"A", "B", "C", "D", "E"}.mid(0, earlier));
    // Every cell gets a text, including the final product column at index earlier, so any cell
    // that is not emptied shows up afterwards.
    for (int column = 0; column <= earlier; ++column) {
        for (int row = 0; row < earlier; ++row) {
            Form1->StringGrid1.SetCells(column, row, "0.1");
        }
    }

    // The answer is queued before the menu click because the dialog opens and closes within that
    // click.
    countDialog_->Answer(after);
    Form1->N2.Click();

    QCOMPARE(countDialog_->dialogs.size(), std::size_t(2));
    // The dialog suggests 2 again whatever the current count is, even after a table of five.
    QCOMPARE(countDialog_->dialogs.back().text, QString("2"));
    QCOMPARE(countDialog_->dialogs.back().selectedText, QString("2"));
    QVERIFY(boxes_->boxes.empty());
    QCOMPARE(SectorCount, n);
    QVERIFY(!Form1->Visible());
    QVERIFY(!Form1->Panel1.Visible());
    QCOMPARE(TableLayout(), LayoutFor(n));
    // The expected list holds n * (n + 1) empty texts, 12 for three sectors and 30 for five. In
    // the row that grows from 2 to 5 it covers the added cells too.
    QCOMPARE(DataCells(n), QStringList(QList<QString>(n * (n + 1), QString())));
    QCOMPARE(VisibleNameFields(), ShownFor(n));
    for (int number = 1; number <= 5; ++number) {
        QCOMPARE(SectorNameField(number).Text(), std::string());
    }
    QVERIFY(Form2->Visible());
    QVERIFY(QTest::qWaitForWindowActive(Handle(*Form2)));

    // None of these letters occurs in the first set of names, so an old name left in a header or
    // in the results cannot pass for a new one.
    const QStringList names = QStringList{"V", "W", "X", "Y", "Z"}.mid(0, n);
    EnterNames(names);
    QVERIFY(Form1->Visible());
    QCOMPARE(RowHeaders(n), names);
    QCOMPARE(ColumnHeaders(n), names);
    QCOMPARE(ResultColumn(0, n), names);
    // Regression: the results' rows below a smaller new table kept the larger table's names.
    QCOMPARE(ResultColumn(0, 5).mid(n), QStringList(QList<QString>(5 - n, QString())));
}

void SectorNamesTest::newTableNotAcceptedKeepsTheTable_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<bool>("inputError");
    // Unlike at start-up, a refused count must leave the three sectors alone. None of the rows
    // types 3, so a count wrongly taken would be noticed.
    QTest::newRow("Cancel") << "5" << Leave::Cancel << false;
    QTest::newRow("title bar") << "4" << Leave::TitleBar << false;
    QTest::newRow("7") << "7" << Leave::Ok << false;
    QTest::newRow("abc") << "abc" << Leave::Ok << true;
    QTest::newRow("empty text") << "" << Leave::Ok << true;
}

void SectorNamesTest::newTableNotAcceptedKeepsTheTable() {
    QFETCH(QString, typed);
    QFETCH(Leave, leave);
    QFETCH(bool, inputError);
    countDialog_->Answer("3");
    StartUp();
    EnterNames(kThreeNames);
    FillCells(Form1->StringGrid1, kThreeSectors);

    countDialog_->Answer(typed, leave);
    Form1->N2.Click();

    QCOMPARE(boxes_->boxes.size(), std::size_t(inputError ? 1 : 0));
    if (inputError) {
        QCOMPARE(boxes_->boxes.front().text, QString("Ошибка ввода"));
    }
    // The count stays 3 and does not fall back to 2, because the table still holds three sectors.
    QCOMPARE(SectorCount, 3);
    QVERIFY(!Form1->Visible());
    QVERIFY(Form2->Visible());
    QVERIFY(QTest::qWaitForWindowActive(Handle(*Form2)));
    // The sector-names window comes up with no name fields, since the names are not being asked
    // for again. Its OK button then just leads back to the table.
    QCOMPARE(VisibleNameFields(), QString("-----"));
    QCOMPARE(TableLayout(), LayoutFor(3));

    Click(Handle(Form2->BitBtn1));
    QVERIFY(Form1->Visible());
    QVERIFY(Form1->Panel1.Visible());
    QVERIFY(!Form2->Visible());
    QCOMPARE(TableLayout(), LayoutFor(3));
    // DataCells reads by columns: three texts for each coefficient column, then 80, 50 and 10 from
    // the last column.
    QCOMPARE(DataCells(3),
             (QStringList{"0.2", "0", "0", "0", "0.5", "0", "0", "0", "0", "80", "50", "10"}));
    QCOMPARE(RowHeaders(3), kThreeNames);
    QCOMPARE(ColumnHeaders(3), kThreeNames);

    // Calculating once more shows that the kept cells and the kept count still fit together.
    Click(Handle(Form1->Panel2));
    QCOMPARE(boxes_->boxes.size(), std::size_t(inputError ? 1 : 0));
    QVERIFY(Form3->Visible());
    QCOMPARE(ResultColumn(0, 3), kThreeNames);
    QCOMPARE(ResultColumn(1, 3), kThreeResults);
}

void SectorNamesTest::newTableComesUpWithTheFocusInFieldOne_data() {
    QTest::addColumn<int>(
        "leftFrom"); // the name field Enter was pressed in, or 0 for a click on OK
    QTest::newRow("OK clicked") << 0;
    // Field 3 is the last visible one for three sectors. The focus has left the fields by the time
    // the window comes back, so field 1 must be given it explicitly.
    QTest::newRow("Enter in the last field: hiding it moved the focus onto OK") << 3;
    QTest::newRow("Enter in field 1") << 1;
}

// Letters typed at once go into the first name, and Enter does not accept empty names.
void SectorNamesTest::newTableComesUpWithTheFocusInFieldOne() {
    QFETCH(int, leftFrom);
    countDialog_->Answer("3");
    StartUp();
    TypeNames({"A", "B", "C"});
    if (leftFrom == 0) {
        Click(Handle(Form2->BitBtn1));
    } else {
        SectorNameField(leftFrom).SetFocus();
        QTest::keyClick(Handle(SectorNameField(leftFrom)), Qt::Key_Return);
    }
    QVERIFY(Form1->Visible());

    // Two sectors follow three, so the field that held the focus in the second row is not shown
    // again.
    countDialog_->Answer("2");
    Form1->N2.Click();
    QVERIFY(QTest::qWaitForWindowActive(Handle(*Form2)));
    QCOMPARE(QApplication::focusWidget(), Handle(Form2->Edit1));
    // Typing goes to whatever has the focus, not to Edit1 by name, so the text arrives in field 1
    // just when the focus is really there.
    TypeText(QApplication::focusWidget(), "Уголь");
    QCOMPARE(Form2->Edit1.Text(), std::string("Уголь"));
}

void SectorNamesTest::keysOfTheSectorNamesWindow_data() {
    QTest::addColumn<int>("focus"); // name field, or 0 for the OK button
    // Keys and modifiers are stored as int, which Qt Test can hold without registering the enum
    // types, and are turned back at the key click.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("actsAsOk");
    QTest::newRow("Enter in field 1") << 1 << int(Qt::Key_Return) << 0 << true;
    QTest::newRow("keypad Enter in field 2")
        << 2 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Enter on OK") << 0 << int(Qt::Key_Return) << 0 << true;
    // Enter with Shift must not press the default button, and Escape must not close the window.
    QTest::newRow("Shift+Enter in field 1")
        << 1 << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Escape in field 2") << 2 << int(Qt::Key_Escape) << 0 << false;
    QTest::newRow("Escape on OK") << 0 << int(Qt::Key_Escape) << 0 << false;
}

void SectorNamesTest::keysOfTheSectorNamesWindow() {
    QFETCH(int, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, actsAsOk);
    countDialog_->Answer("2");
    StartUp();
    TypeNames({"Уголь", "Сталь"});
    QWidget* target = focus == 0 ? Handle(Form2->BitBtn1) : Handle(SectorNameField(focus));
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(Form1->Visible(), actsAsOk);
    QCOMPARE(Form2->Visible(), !actsAsOk);
    // When the key does not count as OK, the typed names stay in their fields and the table
    // headers are still empty.
    QCOMPARE(RowHeaders(2), (actsAsOk ? QStringList{"Уголь", "Сталь"} : QStringList{"", ""}));
    QCOMPARE(VisibleNameFields(), actsAsOk ? QString("-----") : ShownFor(2));
    QVERIFY(boxes_->boxes.empty());
}

// Supplies main with a QApplication and runs the private slots. The .moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(SectorNamesTest)
#include "sector_names_test.moc"
