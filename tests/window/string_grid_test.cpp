// The string grid: texts kept apart from the counts, in-place editing taken over at every
// keystroke and never cutting a text, the empty selection, and the geometry and drawing of its
// cells, with "…" and a tooltip for a text that does not fit.
#include "FormFixture.h"
#include "Pixels.h"
#include "QtWidgets.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/StringGrid.h"
#include "qt/CellEditor.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <memory>

using platform::TGridRect;
using platform::TScrollStyle;
using platform::TStringGrid;

namespace {

const platform::TColor kPurple = platform::RGBColor(128, 0, 128);

// The widget behind the grid is itself the table view, so the cast needs no search among children.
// It gives null for a widget of another class, and callers use the result unchecked.
QTableView* View(const TStringGrid& grid) {
    return qobject_cast<QTableView*>(Handle(grid));
}

// Takes the column first, as Cells and SetCells do, while the model's index() wants the row first.
// The swap happens here, so Index(grid, 5, 4) is column 5, row 4.
QModelIndex Index(const TStringGrid& grid, int column, int row) {
    return View(grid)->model()->index(row, column);
}

// Looks the editor up among the grid's descendants at each call and gives null when there is none,
// so a test has to begin editing before it uses the result.
platform::CellEditor* Editor(const TStringGrid& grid) {
    return Handle(grid)->findChild<platform::CellEditor*>();
}

// An editor that exists but is hidden does not count as editing. Visibility also depends on the
// window, so the answer means something only after ShowForm().
bool Editing(const TStringGrid& grid) {
    const platform::CellEditor* editor = Editor(grid);
    return editor && editor->isVisible();
}

// The data grid as the table window lays it out for three sectors.
void SetUpDataGrid(TStringGrid& grid) {
    grid.SetBounds(0, 0, 441, 145);
    // Four columns of 50 pixels and their grid lines take 4 x 51 = 204 of the 441 pixels, so the
    // cells the tests click on lie in view without scrolling.
    grid.SetColCount(4);
    grid.SetRowCount(3);
    grid.SetDefaultColWidth(50);
    grid.SetEditing(true);
    grid.SetFont(platform::TFont{"Times New Roman", 17, false, kPurple});
}

// The grids of the windows as designed: font, column width and row height.
struct GridDesign {
    platform::TFont font;
    // Neither size counts the grid line: a column of 64 takes 65 pixels and a row of 24 takes 25.
    int colWidth;
    int rowHeight;
};

const GridDesign kResultsGrid{{"Arial", 19, false, platform::clWindowText}, 64, 24};
const GridDesign kDataGrid{{"Times New Roman", 17, false, kPurple}, 50, 24};
const GridDesign kRowHeaderGrid{{"Times New Roman", 15, false, platform::clWindowText}, 64, 24};
const GridDesign kColumnHeaderGrid{{"Times New Roman", 15, false, platform::clWindowText}, 64, 15};

// Height is taken as a size in pixels, not points. The bold flag is not carried over, which
// matches the designs above because all of them have it false; a bold design would need it here
// too.
QFont FaceOf(const platform::TFont& font) {
    QFont face(QString::fromStdString(font.Name));
    face.setPixelSize(font.Height);
    return face;
}

// What a cell of `width` x `height` pixels looks like with `text` drawn 2 pixels in from its
// left and top edges, cut at its edges: the drawing the grid must match.
QImage DrawnCell(const QString& text, const QFont& face, QColor color, int width, int height) {
    // The grabbed cell is converted to this same format before the two images are compared.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(platform::ToQColor(platform::clWindow));
    QPainter painter(&image);
    painter.setFont(face);
    painter.setPen(color);
    // The rectangle ends at the cell's own edges, and drawText clips to it because
    // Qt::TextDontClip is not given. For a cell of 64 x 24 it covers x from 2 to 63 and y from 2
    // to 23.
    painter.drawText(QRect(2, 2, width - 2, height - 2),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    return image;
}

// The longest beginning of `text` that leaves room for "…" in `width` pixels, with the "…".
QString BeginningWithEllipsis(const QString& text, const QFontMetrics& metrics, int width) {
    const QString ellipsis(QChar(0x2026));
    // Bounds the work for huge texts: with 62 pixels of room at most 4 x 62 + 16 = 264 characters
    // are kept, so the loop below measures short strings even when the text has ten million
    // characters.
    QString beginning = text.left(4 * width + 16);
    // The beginning and the "…" are measured as one string, since that is how they are drawn. If
    // nothing fits, the loop ends with an empty beginning and the "…" is returned alone, even when
    // it is wider than the room; the caller checks for that.
    while (!beginning.isEmpty() && metrics.horizontalAdvance(beginning + ellipsis) > width) {
        beginning.chop(1);
    }
    return beginning + ellipsis;
}

} // namespace

// Needed for addColumn and QFETCH to carry these types through QVariant. The declarations have to
// stand outside any namespace and ahead of the first use.
Q_DECLARE_METATYPE(GridDesign)
Q_DECLARE_METATYPE(TGridRect)
Q_DECLARE_METATYPE(TScrollStyle)

class StringGridTest : public FormFixture {
    Q_OBJECT

public:
    StringGridTest() : FormFixture(450, 200) {}

private slots:
    // Qt Test runs the private slots in this order and pairs a test with its rows by name:
    // editStarts runs once for each row of editStarts_data. Renaming one without the other leaves
    // QFETCH without its data.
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
    void textThatDoesNotFitEndsInAnEllipsisAndShowsWholeAsATooltip_data();
    void textThatDoesNotFitEndsInAnEllipsisAndShowsWholeAsATooltip();
    void editorTextStandsWhereTheCellTextStood();
    void editorNeverCutsTheText_data();
    void editorNeverCutsTheText();

private:
    bool ShowForm();
};

// Hands back the result instead of checking it, because a failing QVERIFY leaves only the function
// it stands in. Callers wrap the call in QVERIFY, so a window that is not exposed in time ends the
// test before it clicks or grabs anything.
bool StringGridTest::ShowForm() {
    form_->Show();
    return QTest::qWaitForWindowExposed(Handle(*form_));
}

void StringGridTest::textsOutliveTheCounts() {
    TStringGrid grid(*form_);
    grid.SetColCount(6);
    grid.SetRowCount(5);
    // With 6 columns and 5 rows this is the last cell, so lowering either count puts it outside.
    grid.SetCells(5, 4, "7,5");

    // Three sectors, then five again: the cell comes back with its text.
    grid.SetColCount(4);
    grid.SetRowCount(3);
    QCOMPARE(grid.Cells(5, 4), std::string("7,5"));
    // Column 4 and row 3 are both just outside a table of 4 x 3, whose last cell is (3, 2).
    // Writing there has to keep the text for later.
    grid.SetCells(4, 3, "written while outside");
    grid.SetColCount(6);
    grid.SetRowCount(5);
    // Read through the model, which feeds the view, and not through Cells: the texts must be shown
    // again, not merely remembered.
    QCOMPARE(Index(grid, 5, 4).data().toString(), QString("7,5"));
    QCOMPARE(Index(grid, 4, 3).data().toString(), QString("written while outside"));

    // A cell that was not written reads as empty, inside the counts or outside them.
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
    // Has to follow SetUpDataGrid, which turns editing on.
    grid.SetEditing(editable);
    grid.SetCells(1, 1, "0.2");
    QVERIFY(ShowForm());
    QTableView* view = View(grid);
    const QRect cell = view->visualRect(Index(grid, 1, 1));

    if (how == "double click") {
        // The first click puts the double click on a cell that is already current, as it would be
        // for a user.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    } else {
        // The rectangle is left, top, right, bottom with both ends included, so this is the one
        // cell (1, 1). The key pressed next goes to it.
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
        QCOMPARE(Editor(grid)->Text(), shown);
        // The cell agrees with the editor as soon as it opens. After typing, "5" has already
        // replaced "0.2" in the grid, although nothing has closed the editor yet.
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
    // This key both opens the editor and becomes its first character, so the loop below goes on
    // from "1".
    QTest::keyClick(View(grid), '1');
    platform::CellEditor* editor = Editor(grid);
    QVERIFY(editor);

    // Compared after each key: "1.", "1.2", then "1.25". An unfinished number such as "1." has to
    // reach the cell as well.
    for (const char key : {'.', '2', '5'}) {
        QTest::keyClick(editor, key);
        QCOMPARE(grid.Cells(0, 0), editor->Text().toStdString());
    }
    // Typing inside the text, where a rewrite of the editor's text would move the cursor away.
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, '-');
    // Shows that the cursor stayed behind the "-". Had taking over "-1.25" sent it to the end,
    // this key would give "-1.250" instead of "-01.25".
    QTest::keyClick(editor, '0');
    QCOMPARE(editor->Text(), QString("-01.25"));
    QCOMPARE(grid.Cells(0, 0), std::string("-01.25"));
    // Removes the "0" just before the cursor, so deleting is taken over in the same way as typing.
    QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(grid.Cells(0, 0), std::string("-1.25"));
    QVERIFY(Editing(grid));
}

void StringGridTest::emptySelectionStays_data() {
    QTest::addColumn<QString>("then");
    QTest::addColumn<TGridRect>("expected");

    // All four sides at -1 stand for no selection.
    const TGridRect none{-1, -1, -1, -1};
    QTest::newRow("nothing else") << "" << none;
    QTest::newRow("counts grow") << "grow" << none;
    QTest::newRow("counts shrink") << "shrink" << none;
    QTest::newRow("the grid gets the focus by Tab") << "tab" << none;
    // With no current cell, the first arrow key lands on (0, 0) instead of moving one row down
    // from somewhere.
    QTest::newRow("the arrow keys move into the grid") << "arrow" << TGridRect{0, 0, 0, 0};
    QTest::newRow("a cell is clicked") << "click" << TGridRect{2, 1, 2, 1};
}

void StringGridTest::emptySelectionStays() {
    QFETCH(QString, then);
    QFETCH(TGridRect, expected);
    // Created before the grid, because Qt's tab order follows the order of creation and Tab has to
    // lead from here to the grid. The client area is its parent and deletes it.
    auto* before = new QLineEdit(ClientArea(*form_));
    TStringGrid grid(*form_);
    SetUpDataGrid(grid);
    // Moves the grid down 30 pixels so that it leaves room for the line edit above it.
    grid.SetBounds(0, 30, 441, 145);
    QVERIFY(ShowForm());
    // Keyboard focus takes effect only in the active window, so being exposed is not enough for
    // the Tab and arrow cases.
    QVERIFY(QTest::qWaitForWindowActive(Handle(*form_)));
    before->setFocus();
    grid.SetSelection({1, 1, 2, 2}); // a selection the user made before
    // Has to clear the current cell along with the selection. A current cell left behind would
    // still carry a focus mark and give the arrow keys a starting point.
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

    // The drag runs from (0, 0) to (2, 1). With ranges allowed that is a block of three columns
    // and two rows; without them the selection follows the mouse and ends as the last cell alone.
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
    // Built by hand so that the event says the left button is held down. The first button argument
    // is NoButton because a move is caused by no button; the second lists those being held.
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

    // Two columns of 65 and five rows of 25 make 130 x 125. The last cell starts after one column
    // and four rows, at (65, 100).
    QTest::newRow("results grid: ten cells fit in 130 x 125")
        << 64 << 24 << 2 << 5 << QSize(177, 177) << TScrollStyle::Both << QPoint(65, 100) << false
        << false;
    // Six columns of 51 make 306 of 441 pixels and five rows of 25 make 125 of 145. The last
    // column starts at 5 x 51 = 255.
    QTest::newRow("data grid for five sectors")
        << 50 << 24 << 6 << 5 << QSize(441, 145) << TScrollStyle::Both << QPoint(255, 100) << false
        << false;
    // Three columns of 65 fill the 195 pixels exactly, which must not yet bring a scroll bar.
    QTest::newRow("column-header grid for three sectors, 65 pixels a column")
        << 64 << 15 << 3 << 1 << QSize(195, 25) << TScrollStyle::Both << QPoint(130, 0) << false
        << false;
    // Two columns of 65 pixels are one pixel too many for 129.
    QTest::newRow("columns that do not fit bring a scroll bar")
        << 64 << 15 << 2 << 1 << QSize(129, 40) << TScrollStyle::Both << QPoint(65, 0) << false
        << true;
    // Three rows of 25 need 75 pixels where 47 are given. The column takes 65 of the 87 pixels and
    // leaves 22 for the vertical bar, so that bar does not bring on a horizontal one.
    QTest::newRow("rows that do not fit bring a scroll bar")
        << 64 << 24 << 1 << 3 << QSize(87, 47) << TScrollStyle::Both << QPoint(0, 50) << true
        << false;
    // Same sizes as the row before; only the scroll style differs, so the rows that do not fit
    // must stay without a bar.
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
    // Lets pending layout and resize events run, so that the scroll bars have settled before they
    // are looked at.
    QCoreApplication::processEvents();
    QTableView* view = View(grid);

    const QRect last = view->visualRect(Index(grid, cols - 1, rows - 1));
    // The position is in viewport coordinates and holds for a cell out of view too: a last row at
    // y = 50 lies below a grid 47 pixels high.
    QCOMPARE(last.topLeft(), lastCell);
    // The view's cell includes its grid line, while ColWidths and RowHeights give the size as it
    // was set: 65 against 64.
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
    // Without this a highlighted cell could be taken for text in the search below.
    grid.SetSelection({-1, -1, -1, -1});
    QVERIFY(ShowForm());
    const QImage image = Handle(grid)->grab().toImage();
    // This point lies past the cells, which end at 130 x 125, but still inside the grid of 177 x
    // 177, so it shows the bare background.
    const QRgb background = image.pixel(150, 150);
    QCOMPARE(background, platform::ToQColor(platform::clWindow).rgb());

    QRect text; // where anything but the background and the grid lines is drawn in row 0
    for (int y = 0; y < 25; ++y) {
        // Runs over both columns on purpose: text spilling into column 1 shows up as ink beyond x
        // = 63.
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
    // Column 0 covers x from 0 to 63, and its grid line stands at 64.
    QVERIFY2(text.right() <= 63, qPrintable(QString("text reaches x = %1").arg(text.right())));
}

void StringGridTest::textThatDoesNotFitEndsInAnEllipsisAndShowsWholeAsATooltip_data() {
    QTest::addColumn<GridDesign>("design");
    QTest::addColumn<QString>("text");
    // The cell's width: 0 as designed, else the text's own width plus this many pixels (2 of
    // them the inset): 2 fits exactly, 1 is one pixel too narrow.
    QTest::addColumn<int>("widthBeyondText");
    QTest::addColumn<bool>("fits");

    const std::pair<const char*, GridDesign> grids[] = {{"results grid", kResultsGrid},
                                                        {"data grid", kDataGrid},
                                                        {"row-header grid", kRowHeaderGrid},
                                                        {"column-header grid", kColumnHeaderGrid}};
    const QString cyrillicName = "Сельскохозяйственное производство";
    for (const auto& [name, design] : grids) {
        // The name is captured by an initialiser because C++17 does not let a lambda capture a
        // structured binding directly. The returned row takes its values through the << that
        // follows.
        const auto row = [name = name](const char* text) -> QTestData& {
            return QTest::addRow("%s, %s", name, text);
        };
        row("short") << design << "0.25" << 0 << true;
        row("exactly fitting") << design << "229.07949790795" << 2 << true;
        row("one pixel too wide") << design << "229.07949790795" << 1 << false;
        row("15-digit result") << design << "961824652.426197" << 0 << false;
        row("long Cyrillic name") << design << cyrillicName << 0 << false;
        // Drawing looks only at the beginning that can show.
        row("ten million characters") << design << QString(10000000, '7') << 0 << false;
    }
}

void StringGridTest::textThatDoesNotFitEndsInAnEllipsisAndShowsWholeAsATooltip() {
    QFETCH(GridDesign, design);
    QFETCH(QString, text);
    QFETCH(int, widthBeyondText);
    QFETCH(bool, fits);
    // A tooltip from an earlier row hides itself after a while.
    QTRY_VERIFY(!QToolTip::isVisible());
    const QFont face = FaceOf(design.font);
    const QFontMetrics metrics(face);
    // With 1 pixel beyond the text, the room inside the 2-pixel inset is one less than the text's
    // advance, so it must be shortened; with 2 the room equals the advance. A design of 64 leaves
    // 62.
    const int width =
        widthBeyondText == 0 ? design.colWidth : metrics.horizontalAdvance(text) + widthBeyondText;
    TStringGrid grid(*form_);
    grid.SetBounds(0, 0, 440, 120);
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.SetDefaultColWidth(width);
    grid.SetDefaultRowHeight(design.rowHeight);
    grid.SetFont(design.font);
    grid.SetCells(0, 0, text.toStdString());
    // A highlight would change the cell's pixels and break the exact comparison below.
    grid.SetSelection({-1, -1, -1, -1});
    QVERIFY(ShowForm());

    const QString drawn = fits ? text : BeginningWithEllipsis(text, metrics, width - 2);
    // Checks the expectation itself: a column too narrow even for the "…" would make the expected
    // drawing meaningless.
    QVERIFY(metrics.horizontalAdvance(drawn) <= width - 2);
    // The grab stops short of the right and bottom grid lines, which the expected drawing does not
    // have.
    const QImage cell = Handle(grid)
                            ->grab(QRect(0, 0, width, design.rowHeight))
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(cell, DrawnCell(drawn, face, platform::ToQColor(design.font.Color), width,
                             design.rowHeight));

    QTableView* view = View(grid);
    const QPoint inCell = view->visualRect(Index(grid, 0, 0)).center();
    // Sent straight to the viewport, so the test need not hover and wait. The local position
    // selects the cell.
    QHelpEvent help(QEvent::ToolTip, inCell, view->viewport()->mapToGlobal(inCell));
    QApplication::sendEvent(view->viewport(), &help);
    QCOMPARE(QToolTip::isVisible(), !fits);
    if (!fits) {
        // Long texts are limited in the tooltip: ten million characters become the first 1000 and
        // a "…", while a text of exactly 1000 is shown whole.
        const QString whole = text.size() <= 1000 ? text : text.left(1000) + QChar(0x2026);
        QCOMPARE(QToolTip::text(), whole);
    }

    // What is kept, copied and read out is the whole text.
    QCOMPARE(grid.Cells(0, 0), text.toStdString());
    // What a screen reader gets must not be the shortened text. Here cellAt takes the row first.
    QAccessibleTableInterface* cells =
        QAccessible::queryAccessibleInterface(view)->tableInterface();
    QCOMPARE(cells->cellAt(0, 0)->text(QAccessible::Name), text);
    QToolTip::hideText();
}

// Beginning to edit moves no pixel of the text: the editor draws it where the cell did.
void StringGridTest::editorTextStandsWhereTheCellTextStood() {
    TStringGrid grid(*form_);
    SetUpDataGrid(grid);
    grid.SetCells(1, 1, "0.25");
    QVERIFY(ShowForm());
    QTableView* view = View(grid);
    // Leaves out the grid line on the right and at the bottom, which belongs to the view's cell
    // but not to its text area.
    const QRect cell = view->visualRect(Index(grid, 1, 1)).adjusted(0, 0, -1, -1);
    const QRgb background = platform::ToQColor(platform::clWindow).rgb();
    // Left of the cursor, which stands after the last character.
    const QFontMetrics metrics(FaceOf(kDataGrid.font));
    // The 2 is the inset of the text. Measuring "0.2" stops before the "5", so the cursor behind
    // it stays outside the compared area.
    const QRect beforeCursor(cell.left(), cell.top(), 2 + metrics.horizontalAdvance("0.2"),
                             cell.height());
    const QImage shown = view->viewport()->grab().toImage();
    const QRect cellInk = InkBox(shown, beforeCursor, background);

    grid.SetSelection({1, 1, 1, 1});
    QTest::keyClick(view, Qt::Key_F2);
    platform::CellEditor* editor = Editor(grid);
    QVERIFY(editor && editor->isVisible());
    // A selection would be drawn on a highlight, which would count as ink and hide whether the
    // text moved.
    editor->Deselect();
    editor->SetCursorPosition(editor->Length());
    const QImage editing = view->viewport()->grab().toImage();
    const QRect editorInk = InkBox(editing, beforeCursor, background);

    // Two empty boxes would be equal as well, so the cell must be shown to have ink first.
    QVERIFY(!cellInk.isEmpty());
    QCOMPARE(editorInk, cellInk);
    // Equal boxes show only that the text takes up the same place; this also catches glyphs drawn
    // in another shade or shape.
    QCOMPARE(editing.copy(beforeCursor), shown.copy(beforeCursor));
}

void StringGridTest::editorNeverCutsTheText_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("typed"); // what the cell's text ends in afterwards

    // Longer than the 32,767 characters a line edit holds by default.
    QTest::newRow("F2, then Escape") << "F2 Escape"
                                     << "";
    QTest::newRow("F2, then Enter") << "F2 Enter"
                                    << "";
    QTest::newRow("double click, then a click on another cell") << "double click away"
                                                                << "";
    QTest::newRow("F2, a key at the end, then Escape") << "F2 type Escape"
                                                       << "5";
    QTest::newRow("F2, a key at the end, then Enter") << "F2 type Enter"
                                                      << "5";
}

void StringGridTest::editorNeverCutsTheText() {
    QFETCH(QString, how);
    QFETCH(QString, typed);
    // 20000 + 1 + 20000 = 40001 characters, well past 32,767. The "Ж" takes two bytes in UTF-8, so
    // confusing bytes with characters would show as well.
    const std::string text = std::string(20000, '1') + "Ж" + std::string(20000, '2');
    TStringGrid grid(*form_);
    SetUpDataGrid(grid);
    grid.SetCells(1, 1, text);
    QVERIFY(ShowForm());
    QTableView* view = View(grid);

    if (how.startsWith("double click")) {
        const QPoint inCell = view->visualRect(Index(grid, 1, 1)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, inCell);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, inCell);
    } else {
        grid.SetSelection({1, 1, 1, 1});
        QTest::keyClick(view, Qt::Key_F2);
    }
    platform::CellEditor* editor = Editor(grid);
    QVERIFY(Editing(grid));
    // Checked before any further key: merely opening the editor must neither shorten the text nor
    // write a changed one back.
    QCOMPARE(editor->Text().toStdString(), text);
    QCOMPARE(grid.Cells(1, 1), text);
    if (how.contains("type")) {
        // End comes first so that the "5" is added behind the last character, wherever opening
        // left the cursor or a selection.
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, '5');
    }
    if (how.endsWith("Escape")) {
        // Escape takes nothing back: the "5" reached the cell when it was typed, so the row that
        // types before Escape still expects it at the end.
        QTest::keyClick(editor, Qt::Key_Escape);
    } else if (how.endsWith("Enter")) {
        QTest::keyClick(editor, Qt::Key_Return);
    } else {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(Index(grid, 2, 2)).center());
    }

    QTRY_VERIFY(!Editing(grid)); // Enter closes the editor once the key is handled
    QCOMPARE(grid.Cells(1, 1), text + typed.toStdString());
}

// The moc output is included below because the class with Q_OBJECT is defined in this source file;
// it has to come after the class.
QTEST_MAIN(StringGridTest)
#include "string_grid_test.moc"
