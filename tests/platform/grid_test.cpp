// The string grid on every implementation: what the mouse and the keys select, and the
// in-place editor opened by typing, F2 and a double click and left by Enter and Escape.
#include "Driver.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/StringGrid.h"

#include <gtest/gtest.h>

#include <string>

using contract::Button;
using contract::Held;
using contract::Key;
using contract::TheDriver;
using platform::TGridRect;

namespace {

struct GridTest : testing::Test {
    platform::TForm form;
    platform::TStringGrid grid{form};

    void SetUp() override {
        form.SetClientSize(400, 200);
        grid.SetBounds(10, 10, 330, 130);
        grid.SetColCount(5);
        grid.SetRowCount(5);
        grid.SetDefaultColWidth(64);
        grid.SetDefaultRowHeight(24);
        grid.SetEditing(true);
        grid.SetRangeSelect(true);
        form.Show();
        ASSERT_TRUE(TheDriver().PumpUntil([this] { return TheDriver().IsActive(form); }));
    }
    void TearDown() override { form.Hide(); }

    // The middle of a cell: each cell takes one more pixel for its grid line.
    static int X(int column) { return column * 65 + 32; }
    static int Y(int row) { return row * 25 + 12; }

    void Click(int column, int row) {
        TheDriver().Press(grid, X(column), Y(row), Button::Left);
        TheDriver().Release(grid, X(column), Y(row), Button::Left);
        ASSERT_TRUE(TheDriver().PumpUntil([&] {
            return grid.Selection() == TGridRect{column, row, column, row};
        }));
    }
};

TEST_F(GridTest, NothingIsSelectedUntilAClickAndADragSelectsTheBlock) {
    EXPECT_EQ(grid.Selection(), (TGridRect{-1, -1, -1, -1}));
    TheDriver().Press(grid, X(1), Y(2), Button::Left);
    TheDriver().Release(grid, X(1), Y(2), Button::Left);
    EXPECT_TRUE(TheDriver().PumpUntil([this] {
        return grid.Selection() == TGridRect{1, 2, 1, 2};
    }));
    TheDriver().Press(grid, X(0), Y(0), Button::Left);
    TheDriver().Drag(grid, X(2), Y(1));
    TheDriver().Release(grid, X(2), Y(1), Button::Left);
    EXPECT_TRUE(TheDriver().PumpUntil([this] {
        return grid.Selection() == TGridRect{0, 0, 2, 1};
    }));
}

TEST_F(GridTest, ADoubleClickOpensTheEditorAndEscapeLeavesTheCellAsItWas) {
    grid.SetCells(1, 1, "0.25");
    TheDriver().DoubleClick(grid, X(1), Y(1), Button::Left);
    TheDriver().Pump();
    TheDriver().Type(contract::Key::Escape);
    EXPECT_TRUE(TheDriver().PumpUntil([this] { return grid.Focused(); }));
    EXPECT_EQ(grid.Cells(1, 1), "0.25");
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 1, 1}));
}

TEST_F(GridTest, KeysMoveIntoTheGridAndAlongItAndShiftExtendsTheBlock) {
    struct Step {
        Key key;
        Held held;
        TGridRect after;
    };
    // One walk from no selected cell; each step starts where the one before it left.
    const Step steps[] = {
        {Key::Down, Held::None, {0, 0, 0, 0}}, // into a grid of none: its first cell
        {Key::Right, Held::None, {1, 0, 1, 0}},
        {Key::Down, Held::None, {1, 1, 1, 1}},
        {Key::Right, Held::Shift, {1, 1, 2, 1}},
        {Key::Down, Held::Shift, {1, 1, 2, 2}},
        {Key::Left, Held::None, {1, 2, 1, 2}}, // without Shift: one cell again
        {Key::Left, Held::None, {0, 2, 0, 2}},
        {Key::Left, Held::None, {0, 2, 0, 2}}, // at the edge: stays
        {Key::End, Held::None, {4, 2, 4, 2}},  // the row's last cell
        {Key::Home, Held::Shift, {0, 2, 4, 2}},
        {Key::End, Held::Control, {4, 4, 4, 4}}, // the grid's last cell
        {Key::Down, Held::None, {4, 4, 4, 4}},
        {Key::Home, Held::Control, {0, 0, 0, 0}},
        {Key::Up, Held::None, {0, 0, 0, 0}},
    };
    grid.SetFocus();
    ASSERT_TRUE(TheDriver().PumpUntil([this] { return grid.Focused(); }));
    int at = 0;
    for (const Step& step : steps) {
        TheDriver().Type(step.key, step.held);
        EXPECT_TRUE(TheDriver().PumpUntil([&] { return grid.Selection() == step.after; }))
            << "after step " << at << ": " << grid.Selection().Left << ' ' << grid.Selection().Top
            << ' ' << grid.Selection().Right << ' ' << grid.Selection().Bottom;
        ++at;
    }
}

// The editor's text goes to the cell at every keystroke; Enter and Escape both close it,
// the grid taking the focus back with the cell still selected.
TEST_F(GridTest, TypingAndF2OpenTheEditorAndEnterOrEscapeCloseItWithTheCellAsTyped) {
    struct Case {
        const char* name;
        bool f2;    // opened by F2 first, else by the first key typed
        bool toEnd; // after F2, End before typing
        const char* typed;
        Key leave;
        const char* after;
    };
    const Case cases[] = {
        {"typing replaces the text, Enter", false, false, "0.5", Key::Enter, "0.5"},
        {"typing replaces the text, Escape", false, false, "7", Key::Escape, "7"},
        {"F2 keeps the text, Enter", true, true, "1", Key::Enter, "0.251"},
        {"F2 keeps the text, Escape", true, true, "1", Key::Escape, "0.251"},
        {"F2 opens with the whole text selected", true, false, "9", Key::Enter, "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.SetCells(2, 1, "0.25");
        Click(2, 1);
        if (c.f2) {
            TheDriver().Type(Key::F2);
            TheDriver().Pump();
            if (c.toEnd) {
                TheDriver().Type(Key::End);
            }
        }
        TheDriver().TypeText(c.typed);
        EXPECT_TRUE(TheDriver().PumpUntil([&] { return grid.Cells(2, 1) == c.after; }))
            << grid.Cells(2, 1);
        TheDriver().Type(c.leave);
        EXPECT_TRUE(TheDriver().PumpUntil([this] { return grid.Focused(); }));
        EXPECT_EQ(grid.Cells(2, 1), c.after);
        EXPECT_EQ(grid.Selection(), (TGridRect{2, 1, 2, 1}));
        // Closed: the next key moves the selection, not the editor's caret.
        TheDriver().Type(Key::Right);
        EXPECT_TRUE(TheDriver().PumpUntil([this] {
            return grid.Selection() == TGridRect{3, 1, 3, 1};
        }));
    }
}

TEST_F(GridTest, ACutTextShowsWholeAsTheCellsTooltipAndOneThatFitsShowsNone) {
    const std::string name = "Производство и распределение электроэнергии";
    grid.SetCells(1, 1, name);
    grid.SetCells(2, 1, "0.2");
    EXPECT_EQ(TheDriver().TooltipAt(grid, X(1), Y(1)), name);
    EXPECT_EQ(TheDriver().TooltipAt(grid, X(2), Y(1)), "");
    EXPECT_EQ(TheDriver().TooltipAt(grid, X(1), Y(1)), name);
}

TEST_F(GridTest, AGridLargerThanItsViewShowsScrollBarsAndKeepsTheCurrentCellInView) {
    using contract::ScrollBars;
    EXPECT_EQ(TheDriver().ScrollBarsOf(grid), (ScrollBars{false, false})); // 5 x 5 cells fit
    grid.SetColCount(8);
    grid.SetRowCount(10);
    EXPECT_TRUE(TheDriver().PumpUntil([this] {
        return TheDriver().ScrollBarsOf(grid) == ScrollBars{true, true};
    }));
    Click(1, 1);
    struct Step {
        Key key;
        Held held;
        int column;
        int row;
    };
    const Step steps[] = {
        {Key::End, Held::Control, 7, 9},
        {Key::Up, Held::None, 7, 8},
        {Key::Home, Held::None, 0, 8},
        {Key::Home, Held::Control, 0, 0},
    };
    for (const Step& step : steps) {
        TheDriver().Type(step.key, step.held);
        EXPECT_TRUE(TheDriver().PumpUntil([&] {
            return TheDriver().CellInView(grid, step.column, step.row);
        })) << step.column
            << ' ' << step.row;
        EXPECT_EQ(grid.Selection(), (TGridRect{step.column, step.row, step.column, step.row}));
    }
    EXPECT_FALSE(TheDriver().CellInView(grid, 7, 9));
    grid.SetColCount(5);
    grid.SetRowCount(5);
    EXPECT_TRUE(TheDriver().PumpUntil([this] {
        return TheDriver().ScrollBarsOf(grid) == ScrollBars{false, false};
    }));
}

// Each system ends the clipboard's lines its own way.
std::string WithLf(std::string text) {
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) {
        text.erase(at, 1);
    }
    return text;
}

TEST_F(GridTest, CtrlCCopiesTheSelectedBlockAndCtrlVPastesABlockFromTheCurrentCell) {
    grid.SetCells(1, 1, "0.1");
    grid.SetCells(2, 1, "0.2");
    grid.SetCells(2, 2, "x y");
    grid.SetCells(4, 4, "0.9");
    TheDriver().SetClipboard("");
    Click(1, 1);
    TheDriver().Type(Key::Down, Held::Shift);
    TheDriver().Type(Key::Right, Held::Shift);
    ASSERT_TRUE(TheDriver().PumpUntil([this] {
        return grid.Selection() == TGridRect{1, 1, 2, 2};
    }));
    TheDriver().Type(Key::C, Held::Control);
    EXPECT_TRUE(TheDriver().PumpUntil([] {
        return WithLf(TheDriver().Clipboard()) == "0.1\t0.2\n\tx y\n";
    })) << TheDriver().Clipboard();
    EXPECT_EQ(grid.Cells(1, 1), "0.1"); // copying leaves the cells alone

    // Pasted from the current cell on; what falls outside the grid is dropped.
    TheDriver().SetClipboard("1\t2\t3\r\n4\t\t6\r\n7\r\n");
    Click(3, 3);
    TheDriver().Type(Key::V, Held::Control);
    EXPECT_TRUE(TheDriver().PumpUntil([this] { return grid.Cells(3, 3) == "1"; }));
    EXPECT_EQ(grid.Cells(4, 3), "2");
    EXPECT_EQ(grid.Cells(3, 4), "4");
    EXPECT_EQ(grid.Cells(4, 4), ""); // an empty cell of the block empties its cell
    EXPECT_EQ(grid.Cells(5, 3), "");
    EXPECT_EQ(grid.Cells(3, 5), "");
    EXPECT_EQ(grid.Cells(2, 2), "x y");
    EXPECT_EQ(grid.Selection(), (TGridRect{3, 3, 3, 3}));
}

} // namespace
