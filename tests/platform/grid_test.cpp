// The string grid on every implementation: what the mouse selects, and the in-place editor
// opened by a double click and left by Escape.
#include "Driver.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/StringGrid.h"

#include <gtest/gtest.h>

#include <string>

using contract::Button;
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

} // namespace
