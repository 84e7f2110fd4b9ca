// Tables in and out by the clipboard, and the controls as screen readers see them.
#include "FormFixture.h"
#include "GridClipboard.h"
#include "QtWidgets.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Panel.h"
#include "platform/StaticText.h"
#include "platform/StringGrid.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QGuiApplication>
#include <QTableView>
#include <QTest>

#include <limits>
#include <memory>

using platform::CellBlock;

// Checks how table text is read and written, how a grid answers Ctrl+C and Ctrl+V, and what Qt's
// accessibility interfaces tell of a panel, a static text and the grid. Qt Test calls init() and
// cleanup() around every data row, so each row starts with a new, empty grid. Keys go to the
// grid's Qt view, while results are read back from the clipboard or through the grid's own
// Cells(). Each _data function fills the columns that its partner fetches by name and type; the
// declaration below lets CellBlock travel in such a column.
Q_DECLARE_METATYPE(CellBlock)

class ClipboardAccessibilityTest : public FormFixture {
    Q_OBJECT

public:
    ClipboardAccessibilityTest() : FormFixture(300, 120) {}

private slots:
    void init();
    void cleanup();

    void blockTexts_data();
    void blockTexts();
    void copyGivesTheSelectedCells();
    void pasteFillsFromTheCurrentCellCutAtTheGrid_data();
    void pasteFillsFromTheCurrentCellCutAtTheGrid();
    void pasteChangesNothingInAGridThatDoesNotEdit();
    void panelIsAPushButtonWhosePressClicks();
    void captionsNameTheirControls();

private:
    // Gives null if the grid's handle is not a QTableView; the callers send their keys without
    // checking.
    QTableView* View() const { return qobject_cast<QTableView*>(Handle(*grid_)); }

    std::unique_ptr<platform::TStringGrid> grid_;
};

// A data grid of three columns and two rows, as for two sectors.
void ClipboardAccessibilityTest::init() {
    FormFixture::init();
    grid_ = std::make_unique<platform::TStringGrid>(*form_);
    grid_->SetBounds(0, 0, 200, 60);
    grid_->SetColCount(3);
    grid_->SetRowCount(2);
    grid_->SetEditing(true);
    form_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Handle(*form_)));
}

void ClipboardAccessibilityTest::cleanup() {
    // The grid was built on form_, so it goes before the fixture cleans up, the reverse of init().
    grid_.reset();
    FormFixture::cleanup();
}

void ClipboardAccessibilityTest::blockTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<CellBlock>("block");
    QTest::addColumn<QString>("written"); // the block written back
    QTest::addColumn<int>("rows");        // rows and cells a row read, -1 for all
    QTest::addColumn<int>("columns");
    QTest::newRow("spreadsheet rows")
        << "0.2\t0.3\n0.1\t0.4\n"
        << CellBlock{{"0.2", "0.3"}, {"0.1", "0.4"}} << "0.2\t0.3\n0.1\t0.4\n"
        << -1 << -1;
    QTest::newRow("windows line ends, no last one")
        << "1\t2\r\n3\t4" << CellBlock{{"1", "2"}, {"3", "4"}} << "1\t2\n3\t4\n"
        << -1 << -1;
    QTest::newRow("CR alone ends a line")
        << "1\t2\r3\t4\r" << CellBlock{{"1", "2"}, {"3", "4"}} << "1\t2\n3\t4\n"
        << -1 << -1;
    // The \r\n after b is one end, not two, and the second \r of the final pair ends an empty
    // line, which gives the fifth row.
    QTest::newRow("the three line ends mixed")
        << "a\rb\r\nc\nd\r\r" << CellBlock{{"a"}, {"b"}, {"c"}, {"d"}, {""}} << "a\nb\nc\nd\n\n"
        << -1 << -1;
    QTest::newRow("empty cells kept") << "\t5\n\n"
                                      << CellBlock{{"", "5"}, {""}} << "\t5\n\n"
                                      << -1 << -1;
    // A tab stands between cells, so one at the end of a line leaves an empty cell after it.
    QTest::newRow("blanks belong to the cell")
        << " 1 000\t" << CellBlock{{" 1 000", ""}} << " 1 000\t\n"
        << -1 << -1;
    // No text gives no rows, while a lone line end would give a row with one empty cell.
    QTest::newRow("nothing") << "" << CellBlock{} << "" << -1 << -1;
    // What lies beyond the grid is skipped, not read into rows and cells.
    QTest::newRow("rows and cells beyond the limits")
        << "a\tb\tc\nd\te\r\nf\n"
        << CellBlock{{"a", "b"}, {"d", "e"}} << "a\tb\nd\te\n"
        << 2 << 2;
    QTest::newRow("a last line end within the limits") << "a\n"
                                                       << CellBlock{{"a"}} << "a\n"
                                                       << 5 << 6;
    QTest::newRow("line ends only") << QString(100000, '\n') << CellBlock(5, {""}) << "\n\n\n\n\n"
                                    << 5 << 6;
}

void ClipboardAccessibilityTest::blockTexts() {
    QFETCH(QString, text);
    QFETCH(CellBlock, block);
    QFETCH(QString, written);
    QFETCH(int, rows);
    QFETCH(int, columns);
    const auto limit = [](int count) {
        return count < 0 ? std::numeric_limits<std::size_t>::max()
                         : static_cast<std::size_t>(count);
    };
    QCOMPARE(platform::CellBlockFromText(text.toStdString(), limit(rows), limit(columns)), block);
    QCOMPARE(QString::fromStdString(platform::CellBlockToText(block)), written);
}

void ClipboardAccessibilityTest::copyGivesTheSelectedCells() {
    grid_->SetCells(1, 0, "0.3");
    grid_->SetCells(2, 0, "100");
    grid_->SetCells(1, 1, "0.4");
    grid_->SetCells(2, 1, "200");
    // Left, top, right, bottom, with both ends included: columns 1 and 2 of rows 0 and 1. Column 0
    // stays out of the copied text.
    grid_->SetSelection({1, 0, 2, 1});
    QTest::keyClick(View(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("0.3\t100\n0.4\t200\n"));
}

void ClipboardAccessibilityTest::pasteFillsFromTheCurrentCellCutAtTheGrid_data() {
    QTest::addColumn<int>("column"); // current cell, -1 for none
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("cells"); // the six cells afterwards, row by row
    const QString block = "a\tb\tc\tx\nd\te\tf\ty\nz\n";
    QTest::newRow("no current cell: from the first")
        << -1 << -1 << block << QStringList{"a", "b", "c", "d", "e", "f"};
    QTest::newRow("CR line ends, from the first")
        << -1 << -1 << "a\tb\tc\rd\te\tf\r" << QStringList{"a", "b", "c", "d", "e", "f"};
    // a and b land in (1, 1) and (2, 1); c and x fall past the right edge, and the lines from d
    // and z below the last row.
    QTest::newRow("from (1, 1), cut at the edges")
        << 1 << 1 << block << QStringList{"", "", "", "", "a", "b"};
    // A cell's text is never cut, however long; the lines below the grid cost nothing.
    const QString longCell = QString(40000, QChar(0x0416)) + "7";
    // The cell has 40,001 characters, and its last one, 7, shows that the tail arrived. It lands
    // in row 1, the grid's last, so every line after the first falls below the grid.
    QTest::newRow("a long cell whole, then a million line ends")
        << 0 << 1 << longCell + "\tq" + QString(1000000, '\n')
        << QStringList{"", "", "", longCell, "q", ""};
}

void ClipboardAccessibilityTest::pasteFillsFromTheCurrentCellCutAtTheGrid() {
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, cells);
    QGuiApplication::clipboard()->setText(clipboard);
    // A selection of one cell makes it the current one; -1 in both leaves none, and the paste then
    // starts at (0, 0).
    grid_->SetSelection({column, row, column, row});
    QTest::keyClick(View(), Qt::Key_V, Qt::ControlModifier);
    QStringList after;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            after << QString::fromStdString(grid_->Cells(c, r));
        }
    }
    QCOMPARE(after, cells);
    // Cells beyond the grid's counts are not written.
    QCOMPARE(grid_->Cells(3, 0), std::string());
    // When the block is pasted from (0, 0), its x would land at (3, 0) and its z at (0, 2) if the
    // paste ran past the edges.
    QCOMPARE(grid_->Cells(0, 2), std::string());
}

void ClipboardAccessibilityTest::pasteChangesNothingInAGridThatDoesNotEdit() {
    grid_->SetEditing(false);
    grid_->SetCells(0, 0, "name");
    // With no current cell a paste would start at (0, 0), so x would replace name and y would fill
    // (1, 0).
    QGuiApplication::clipboard()->setText("x\ty\n");
    QTest::keyClick(View(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(grid_->Cells(0, 0), std::string("name"));
    QCOMPARE(grid_->Cells(1, 0), std::string());
}

void ClipboardAccessibilityTest::panelIsAPushButtonWhosePressClicks() {
    platform::TPanel panel(*form_);
    panel.SetCaption("Расчет");
    QStringList log;
    panel.OnMouseDown = [&log] { log << "down"; };
    panel.OnClick = [&log] { log << "click"; };
    panel.OnMouseUp = [&log] { log << "up"; };

    // Its role, name and press are the contract's (tests/platform); here, that the press
    // answers the caller before the click runs, and what a panel without a caption is.
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Handle(panel));
    QVERIFY(button != nullptr);
    QAccessibleActionInterface* actions = button->actionInterface();
    QVERIFY(actions != nullptr);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

    actions->doAction(QAccessibleActionInterface::pressAction());
    // No events are processed between the press and this line, so an entry in the log could only
    // come from inside doAction().
    QCOMPARE(log, QStringList()); // the caller has its answer before the click runs
    // Runs the event loop until the log matches or the time is up; the click must fall between
    // down and up.
    QTRY_COMPARE(log, (QStringList{"down", "click", "up"}));

    platform::TPanel area(*form_);
    QCOMPARE(QAccessible::queryAccessibleInterface(Handle(area))->role(), QAccessible::Pane);
}

void ClipboardAccessibilityTest::captionsNameTheirControls() {
    platform::TStaticText title(*form_);
    title.SetCaption("Потребление Aij");
    QCOMPARE(QAccessible::queryAccessibleInterface(Handle(title))->text(QAccessible::Name),
             QString("Потребление Aij"));
    grid_->SetAccessibleName("Потребление Aij и конечный продукт Yi");
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Handle(*grid_));
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QString("Потребление Aij и конечный продукт Yi"));
    grid_->SetCells(2, 1, "200");
    QAccessibleTableInterface* cells = table->tableInterface();
    QVERIFY(cells != nullptr);
    // Qt's cellAt() takes row then column, the grid's SetCells() column then row, so (1, 2) here
    // is the cell set as (2, 1) above.
    QCOMPARE(cells->cellAt(1, 2)->text(QAccessible::Name), QString("200"));
}

QTEST_MAIN(ClipboardAccessibilityTest)
#include "clipboard_accessibility_test.moc"
