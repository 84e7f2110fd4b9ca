// The string grid: texts kept apart from the counts, in-place editing taken over at every
// keystroke, the empty selection, and the geometry and drawing of its cells.
#include "Application.h"
#include "Form.h"
#include "StringGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <memory>

using platform::TGridRect;
using platform::TScrollStyle;
using platform::TStringGrid;

namespace {

const platform::TColor kPurple = platform::RGBColor(128, 0, 128);

QTableView* View(const TStringGrid& grid) {
    return qobject_cast<QTableView*>(grid.Handle());
}

QModelIndex Index(const TStringGrid& grid, int column, int row) {
    return View(grid)->model()->index(row, column);
}

QLineEdit* Editor(const TStringGrid& grid) {
    return grid.Handle()->findChild<QLineEdit*>();
}

bool Editing(const TStringGrid& grid) {
    const QLineEdit* editor = Editor(grid);
    return editor && editor->isVisible();
}

// The data grid as the table window lays it out for three sectors.
void SetUpDataGrid(TStringGrid& grid) {
    grid.SetBounds(0, 0, 441, 145);
    grid.SetColCount(4);
    grid.SetRowCount(3);
    grid.SetDefaultColWidth(50);
    grid.SetEditing(true);
    grid.SetFont(platform::TFont{"Times New Roman", 17, false, kPurple});
}

} // namespace

Q_DECLARE_METATYPE(TGridRect)
Q_DECLARE_METATYPE(TScrollStyle)

class StringGridTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void textsOutliveTheCounts();
    void editStarts_data();
    void editStarts();
    void editorTextIsTakenOverAtEveryKeystroke();
    void emptySelectionStays_data();
    void emptySelectionStays();
    void selectionRange_data();
    void selectionRange();
    void cellGeometry_data();
    void cellGeometry();
    void textIsDrawnInsideItsCell();

private:
    bool ShowForm();

    std::unique_ptr<platform::TApplication> application_;
    std::unique_ptr<platform::TForm> form_;
};

void StringGridTest::initTestCase() {
    application_ = std::make_unique<platform::TApplication>();
}

void StringGridTest::init() {
    form_ = std::make_unique<platform::TForm>();
    form_->SetClientSize(450, 200);
}

void StringGridTest::cleanup() {
    form_.reset();
}

bool StringGridTest::ShowForm() {
    form_->Show();
    return QTest::qWaitForWindowExposed(form_->Handle());
}

void StringGridTest::textsOutliveTheCounts() {
    TStringGrid grid(*form_);
    grid.SetColCount(6);
    grid.SetRowCount(5);
    grid.SetCells(5, 4, "7,5");

    // Three sectors, then five again: the cell comes back with its text.
    grid.SetColCount(4);
    grid.SetRowCount(3);
    QCOMPARE(grid.Cells(5, 4), std::string("7,5"));
    grid.SetCells(4, 3, "written while outside");
    grid.SetColCount(6);
    grid.SetRowCount(5);
    QCOMPARE(Index(grid, 5, 4).data().toString(), QString("7,5"));
    QCOMPARE(Index(grid, 4, 3).data().toString(), QString("written while outside"));

    QCOMPARE(grid.Cells(0, 0), std::string());
    QCOMPARE(grid.Cells(6, 5), std::string()); // beyond every count the table ever had
    grid.SetCells(5, 4, "");
    QCOMPARE(grid.Cells(5, 4), std::string());
}

void StringGridTest::editStarts_data() {
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("shown"); // the editor's text, when it opens

    // Typing replaces the cell's text; F2 and a double click edit the text as it is.
    QTest::newRow("typing") << true << "type" << true << "5";
    QTest::newRow("F2") << true << "F2" << true << "0.2";
    QTest::newRow("double click") << true << "double click" << true << "0.2";
    QTest::newRow("typing, not editable") << false << "type" << false << "";
    QTest::newRow("F2, not editable") << false << "F2" << false << "";
    QTest::newRow("double click, not editable") << false << "double click" << false << "";
    // Enter is no edit key: it must not open the editor on a cell.
    QTest::newRow("Enter") << true << "Enter" << false << "";
}

void StringGridTest::editStarts() {
    QFETCH(bool, editable);
    QFETCH(QString, how);
    QFETCH(bool, opens);
    QFETCH(QString, shown);
    TStringGrid grid(*form_);
    SetUpDataGrid(grid);
    grid.SetEditing(editable);
    grid.SetCells(1, 1, "0.2");
    QVERIFY(ShowForm());
    QTableView* view = View(grid);
    const QRect cell = view->visualRect(Index(grid, 1, 1));

    if (how == "double click") {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    } else {
        grid.SetSelection({1, 1, 1, 1});
        if (how == "type") {
            QTest::keyClick(view, '5');
        } else if (how == "F2") {
            QTest::keyClick(view, Qt::Key_F2);
        } else {
            QTest::keyClick(view, Qt::Key_Return);
        }
    }

    QCOMPARE(Editing(grid), opens);
    if (opens) {
        QCOMPARE(Editor(grid)->text(), shown);
        QCOMPARE(grid.Cells(1, 1), shown.toStdString());
    } else {
        QCOMPARE(grid.Cells(1, 1), std::string("0.2"));
    }
}

void StringGridTest::editorTextIsTakenOverAtEveryKeystroke() {
    TStringGrid grid(*form_);
    SetUpDataGrid(grid);
    QVERIFY(ShowForm());
    grid.SetSelection({0, 0, 0, 0});
    QTest::keyClick(View(grid), '1');
    QLineEdit* editor = Editor(grid);
    QVERIFY(editor);

    for (const char key : {'.', '2', '5'}) {
        QTest::keyClick(editor, key);
        QCOMPARE(grid.Cells(0, 0), editor->text().toStdString());
    }
    // Typing inside the text, where a rewrite of the editor's text would move the cursor away.
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, '-');
    QTest::keyClick(editor, '0');
    QCOMPARE(editor->text(), QString("-01.25"));
    QCOMPARE(grid.Cells(0, 0), std::string("-01.25"));
    QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(grid.Cells(0, 0), std::string("-1.25"));
    QVERIFY(Editing(grid));
}

void StringGridTest::emptySelectionStays_data() {
    QTest::addColumn<QString>("then");
    QTest::addColumn<TGridRect>("expected");

    const TGridRect none{-1, -1, -1, -1};
    QTest::newRow("nothing else") << "" << none;
    QTest::newRow("counts grow") << "grow" << none;
    QTest::newRow("counts shrink") << "shrink" << none;
    QTest::newRow("the grid gets the focus by Tab") << "tab" << none;
    QTest::newRow("the arrow keys move into the grid") << "arrow" << TGridRect{0, 0, 0, 0};
    QTest::newRow("a cell is clicked") << "click" << TGridRect{2, 1, 2, 1};
}

void StringGridTest::emptySelectionStays() {
    QFETCH(QString, then);
    QFETCH(TGridRect, expected);
    auto* before = new QLineEdit(form_->Container());
    TStringGrid grid(*form_);
    SetUpDataGrid(grid);
    grid.SetBounds(0, 30, 441, 145);
    QVERIFY(ShowForm());
    QVERIFY(QTest::qWaitForWindowActive(form_->Handle()));
    before->setFocus();
    grid.SetSelection({1, 1, 2, 2}); // a selection the user made before
    grid.SetSelection({-1, -1, -1, -1});
    QTableView* view = View(grid);

    if (then == "grow") {
        grid.SetColCount(6);
        grid.SetRowCount(5);
    } else if (then == "shrink") {
        grid.SetColCount(3);
        grid.SetRowCount(2);
    } else if (then == "tab") {
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(grid.Focused());
    } else if (then == "arrow") {
        grid.SetFocus();
        QTest::keyClick(view, Qt::Key_Down);
    } else if (then == "click") {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(Index(grid, 2, 1)).center());
    }

    QCOMPARE(grid.Selection(), expected);
    if (expected.Left < 0) {
        QVERIFY(!view->currentIndex().isValid()); // no focus mark either
        QVERIFY(view->selectionModel()->selectedIndexes().isEmpty());
    }
}

void StringGridTest::selectionRange_data() {
    QTest::addColumn<bool>("rangeSelect");
    QTest::addColumn<TGridRect>("expected");

    QTest::newRow("range select: the block dragged over") << true << TGridRect{0, 0, 2, 1};
    QTest::newRow("single select: the cell released on") << false << TGridRect{2, 1, 2, 1};
}

// A drag from one cell to another, as a user selects the cells to copy.
void StringGridTest::selectionRange() {
    QFETCH(bool, rangeSelect);
    QFETCH(TGridRect, expected);
    TStringGrid grid(*form_);
    SetUpDataGrid(grid);
    grid.SetRangeSelect(rangeSelect);
    QVERIFY(ShowForm());
    QTableView* view = View(grid);
    const QPoint from = view->visualRect(Index(grid, 0, 0)).center();
    const QPoint to = view->visualRect(Index(grid, 2, 1)).center();

    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    QMouseEvent drag(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drag);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);

    QCOMPARE(grid.Selection(), expected);
}

void StringGridTest::cellGeometry_data() {
    QTest::addColumn<int>("colWidth");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<TScrollStyle>("scrollBars");
    QTest::addColumn<QPoint>("lastCell"); // top left of the last cell: (width + 1) per column
    QTest::addColumn<bool>("scrollsDown");
    QTest::addColumn<bool>("scrollsAcross");

    QTest::newRow("results grid: ten cells fit in 130 x 125")
        << 64 << 24 << 2 << 5 << QSize(177, 177) << TScrollStyle::Both << QPoint(65, 100) << false
        << false;
    QTest::newRow("data grid for five sectors")
        << 50 << 24 << 6 << 5 << QSize(441, 145) << TScrollStyle::Both << QPoint(255, 100) << false
        << false;
    QTest::newRow("column-header grid for three sectors, 65 pixels a column")
        << 64 << 15 << 3 << 1 << QSize(195, 25) << TScrollStyle::Both << QPoint(130, 0) << false
        << false;
    // Two columns of 65 pixels are one pixel too many for 129.
    QTest::newRow("columns that do not fit bring a scroll bar")
        << 64 << 15 << 2 << 1 << QSize(129, 40) << TScrollStyle::Both << QPoint(65, 0) << false
        << true;
    QTest::newRow("rows that do not fit bring a scroll bar")
        << 64 << 24 << 1 << 3 << QSize(87, 47) << TScrollStyle::Both << QPoint(0, 50) << true
        << false;
    QTest::newRow("row-header grid never scrolls")
        << 64 << 24 << 1 << 3 << QSize(87, 47) << TScrollStyle::None << QPoint(0, 50) << false
        << false;
}

void StringGridTest::cellGeometry() {
    QFETCH(int, colWidth);
    QFETCH(int, rowHeight);
    QFETCH(int, cols);
    QFETCH(int, rows);
    QFETCH(QSize, size);
    QFETCH(TScrollStyle, scrollBars);
    QFETCH(QPoint, lastCell);
    QFETCH(bool, scrollsDown);
    QFETCH(bool, scrollsAcross);
    // One column and row exist when the sizes are set, the others are added afterwards, as when
    // a table is laid out anew for another sector count.
    TStringGrid grid(*form_);
    grid.SetColCount(1);
    grid.SetRowCount(1);
    grid.SetDefaultColWidth(colWidth);
    grid.SetDefaultRowHeight(rowHeight);
    grid.SetColCount(cols);
    grid.SetRowCount(rows);
    grid.SetScrollBars(scrollBars);
    grid.SetBounds(0, 0, size.width(), size.height());
    QVERIFY(ShowForm());
    QCoreApplication::processEvents();
    QTableView* view = View(grid);

    const QRect last = view->visualRect(Index(grid, cols - 1, rows - 1));
    QCOMPARE(last.topLeft(), lastCell);
    QCOMPARE(last.size(), QSize(colWidth + 1, rowHeight + 1));
    QCOMPARE(grid.ColWidths(cols - 1), colWidth);
    QCOMPARE(grid.RowHeights(rows - 1), rowHeight);
    QCOMPARE(view->verticalScrollBar()->isVisible(), scrollsDown);
    QCOMPARE(view->horizontalScrollBar()->isVisible(), scrollsAcross);
    QCOMPARE(view->viewport()->geometry().topLeft(), QPoint(0, 0)); // no border
}

void StringGridTest::textIsDrawnInsideItsCell() {
    TStringGrid grid(*form_);
    grid.SetBounds(0, 0, 177, 177);
    grid.SetColCount(2);
    grid.SetRowCount(5);
    grid.SetFont(platform::TFont{"Times New Roman", 17, false, kPurple});
    grid.SetCells(0, 0, "266.666666666667"); // wider than its 64-pixel column
    grid.SetSelection({-1, -1, -1, -1});
    QVERIFY(ShowForm());
    const QImage image = grid.Handle()->grab().toImage();
    const QRgb background = image.pixel(150, 150);
    QCOMPARE(background, platform::ToQColor(platform::clWindow).rgb());

    QRect text; // where anything but the background and the grid lines is drawn in row 0
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 130; ++x) {
            const bool gridLine = x == 64 || x == 129 || y == 24;
            if (!gridLine && image.pixel(x, y) != background) {
                text = text.united(QRect(x, y, 1, 1));
            }
        }
    }
    QVERIFY(!text.isEmpty());
    QVERIFY2(text.left() >= 2 && text.top() >= 2,
             qPrintable(QString("text starts at %1, %2").arg(text.left()).arg(text.top())));
    QVERIFY2(text.right() <= 63, qPrintable(QString("text reaches x = %1").arg(text.right())));
    QVERIFY2(text.right() >= 60, "the long text should run up to the cell's right edge");
}

QTEST_MAIN(StringGridTest)
#include "string_grid_test.moc"
