// The Win32 string grid's wheel, by the system's setting and the wheel's delta, and its cells
// as a screen reader reads them.
#include "Win32TestSupport.h"
#include "platform/Form.h"
#include "platform/StringGrid.h"

#include "ControlImpl.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>
#include <vector>

using namespace testing_win32;

namespace {

struct GridInputTest : testing::Test {
    platform::TForm form;
    platform::TStringGrid grid{form};

    void SetUp() override {
        form.SetClientSize(400, 300);
        // Four rows and a half show of the twenty: a vertical scroll bar.
        grid.SetBounds(10, 10, 300, 115);
        grid.SetColCount(4);
        grid.SetRowCount(20);
        form.Show();
        Pump();
    }
    void TearDown() override {
        form.Hide();
        Pump();
    }

    HWND Window() const { return grid.Impl().Window(); }
    int TopRow() const {
        SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
        GetScrollInfo(Window(), SB_VERT, &info);
        return info.nPos;
    }
};

// The system's setting for the test's length, then the user's again.
struct WheelLines {
    explicit WheelLines(UINT lines) {
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &kept, 0);
        SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, lines, nullptr, 0);
    }
    ~WheelLines() { SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, kept, nullptr, 0); }
    UINT kept = 3;
};

TEST_F(GridInputTest, TheWheelScrollsBySystemsLinesInProportionToItsDelta) {
    const struct {
        const char* what;
        UINT lines;
        std::vector<short> deltas; // negative: towards the user, down the grid
        int topRow;
    } cases[] = {
        {"one notch, three lines", 3, {-WHEEL_DELTA}, 3},
        {"one notch, one line", 1, {-WHEEL_DELTA}, 1},
        {"a touchpad's small deltas add up", 3, {-40, -40, -40}, 3},
        {"a third of a notch of one line is no row yet", 1, {-40}, 0},
        {"three thirds of one", 1, {-40, -40, -40}, 1},
        {"back up, never above the first row", 3, {-WHEEL_DELTA, 2 * WHEEL_DELTA}, 0},
        {"a turn the other way forgets the rest", 1, {-80, 40, -80}, 0},
        {"never below the last page", 3, {-10 * WHEEL_DELTA}, 16},
        {"a page a notch", WHEEL_PAGESCROLL, {-WHEEL_DELTA}, 4},
        {"no scrolling by the wheel", 0, {-WHEEL_DELTA}, 0},
    };
    for (const auto& wheel : cases) {
        SCOPED_TRACE(wheel.what);
        // Rests of an earlier turn go with the scroll back to the top.
        SendMessageW(Window(), WM_VSCROLL, SB_TOP, 0);
        grid.SetRowCount(20);
        SendMessageW(Window(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
        SendMessageW(Window(), WM_MOUSEWHEEL, MAKEWPARAM(0, 10 * WHEEL_DELTA), 0);
        ASSERT_EQ(TopRow(), 0);
        const WheelLines lines(wheel.lines);
        for (short delta : wheel.deltas) {
            SendMessageW(Window(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
        }
        EXPECT_EQ(TopRow(), wheel.topRow);
    }
}

VARIANT Child(LONG id) {
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

TEST_F(GridInputTest, ScreenReadersReadTheCellsRowByRowAsChildrenOfTheTable) {
    grid.SetRowCount(3);
    grid.SetCells(0, 0, "Сельское хозяйство");
    grid.SetCells(2, 1, "0.4");
    grid.SetSelection({2, 1, 2, 1});
    IAccessible* table = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(Window(), static_cast<DWORD>(OBJID_CLIENT),
                                         __uuidof(IAccessible), reinterpret_cast<void**>(&table)),
              S_OK);
    const auto name = [table](LONG id) {
        BSTR text = nullptr;
        EXPECT_EQ(table->get_accName(Child(id), &text), S_OK);
        const std::string utf8 = text != nullptr ? Utf8(text) : "";
        SysFreeString(text);
        return utf8;
    };
    LONG count = 0;
    ASSERT_EQ(table->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 4 * 3);
    // Child 1 + row × 4 + column.
    EXPECT_EQ(name(1), "Сельское хозяйство");
    EXPECT_EQ(name(1 + 1 * 4 + 2), "0.4");
    EXPECT_EQ(name(2), "");
    VARIANT role;
    ASSERT_EQ(table->get_accRole(Child(7), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_CELL);
    VARIANT state;
    ASSERT_EQ(table->get_accState(Child(7), &state), S_OK);
    EXPECT_NE(state.lVal & STATE_SYSTEM_SELECTED, 0);
    ASSERT_EQ(table->get_accState(Child(1), &state), S_OK);
    EXPECT_EQ(state.lVal & STATE_SYSTEM_SELECTED, 0);
    // A cell is an element of the table, not an object of its own, and lies where it is drawn.
    IDispatch* object = nullptr;
    EXPECT_EQ(table->get_accChild(Child(7), &object), S_FALSE);
    LONG left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(table->accLocation(&left, &top, &width, &height, Child(7)), S_OK);
    POINT origin{0, 0};
    ClientToScreen(Window(), &origin);
    const int column = platform::Scaled(64) + 1;
    const int row = platform::Scaled(24) + 1;
    EXPECT_EQ(left, origin.x + 2 * column);
    EXPECT_EQ(top, origin.y + row);
    EXPECT_EQ(width, column - 1);
    EXPECT_EQ(height, row - 1);
    // No cell past the last.
    BSTR none = nullptr;
    EXPECT_EQ(table->get_accName(Child(13), &none), E_INVALIDARG);

    // The count and the numbering follow the grid's columns.
    grid.SetColCount(3);
    ASSERT_EQ(table->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 3 * 3);
    EXPECT_EQ(name(1 + 1 * 3 + 2), "0.4");
    table->Release();
}

} // namespace
