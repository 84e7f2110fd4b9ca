// The Win32 string grid by the messages a user's mouse and keys make: selection, in-place
// editing, the clipboard, scroll bars, the wheel, the tooltip of a cut text, and the cells as
// a screen reader reads them.
#include "Win32TestSupport.h"
#include "platform/Form.h"
#include "platform/StringGrid.h"

#include "ControlImpl.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>
#include <vector>

using namespace testing_win32;
using platform::TGridRect;

namespace {

// Each test gets a fresh form and grid, sends messages to the grid's window and reads the outcome
// back through the grid's own getters or the system. The grid is declared after the form because
// it is built on it; members are destroyed in reverse, so the grid goes first. The form is shown
// before the grid takes the focus, and Pump lets the pending messages through before a test
// begins.
struct GridTest : testing::Test {
    platform::TForm form;
    platform::TStringGrid grid{form};

    void SetUp() override {
        form.SetClientSize(400, 300);
        // Room for the 4 x 4 cells and a scroll bar beside or below them.
        grid.SetBounds(10, 10, 300, 130);
        grid.SetDefaultColWidth(64);
        grid.SetDefaultRowHeight(24);
        grid.SetColCount(4);
        grid.SetRowCount(4);
        grid.SetEditing(true);
        form.Show();
        grid.SetFocus();
        Pump();
    }
    void TearDown() override {
        form.Hide();
        Pump();
    }

    HWND Window() const { return grid.Impl().Window(); }
    // The middle of a cell: 65 x 25 pixels each with its grid line.
    void ClickCell(int column, int row) {
        // The grid line is one pixel at every density, so it is added after scaling. At 96 dpi
        // cell (2, 3) is hit at x = 32 + 2 × 65 = 162 and y = 12 + 3 × 25 = 87. The sum holds
        // while the grid is scrolled to its first cell.
        Click(Window(), platform::Scaled(64) / 2 + column * (platform::Scaled(64) + 1),
              platform::Scaled(24) / 2 + row * (platform::Scaled(24) + 1));
    }
    // Looks the child window up anew at every call, so null means that no cell is being edited.
    HWND Editor() const { return FindWindowExW(Window(), nullptr, L"Edit", nullptr); }
};

// Shrinking the grid must not discard texts, and a cell outside the counts can still be read: a
// kept text comes back, a cell never written gives an empty string. Widths and heights come back
// as the design values, not scaled to the screen.
TEST_F(GridTest, TextsOutliveTheCounts) {
    grid.SetCells(3, 3, "kept");
    grid.SetColCount(2);
    EXPECT_EQ(grid.Cells(3, 3), "kept");
    grid.SetColCount(4);
    EXPECT_EQ(grid.Cells(3, 3), "kept");
    EXPECT_EQ(grid.Cells(7, 7), "");
    EXPECT_EQ(grid.ColWidths(0), 64);
    EXPECT_EQ(grid.RowHeights(0), 24);
}

// A rectangle reads left column, top row, right column, bottom row. From no selection the first
// arrow key enters at cell (0, 0) instead of moving by one; from there Right goes to column 1.
TEST_F(GridTest, NoSelectionStaysSoUntilAClickOrAnArrowKeyMovesIn) {
    grid.SetSelection({-1, -1, -1, -1});
    grid.SetColCount(3);
    EXPECT_EQ(grid.Selection(), TGridRect{});
    PostKey(Window(), VK_DOWN);
    EXPECT_EQ(grid.Selection(), (TGridRect{0, 0, 0, 0}));
    PostKey(Window(), VK_RIGHT);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 0, 1, 0}));
    ClickCell(2, 3);
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 3, 2, 3}));
}

TEST_F(GridTest, ShiftWithArrowsOrAClickSelectsARangeUnlessRangesAreOff) {
    ClickCell(1, 1);
    HoldKey(VK_SHIFT, true);
    PostKey(Window(), VK_RIGHT);
    PostKey(Window(), VK_DOWN);
    HoldKey(VK_SHIFT, false);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 2, 2}));
    // Shift is up again by now, so the press starts a new range at cell (0, 0) instead of
    // extending the old one. The move ends 20 pixels into column 1 and 10 into row 1, with
    // MK_LBUTTON saying that the button is still held.
    MouseDown(Window(), 5, 5);
    SendMessageW(Window(), WM_MOUSEMOVE, MK_LBUTTON,
                 MAKELPARAM(platform::Scaled(64) + 20, platform::Scaled(24) + 10));
    MouseUp(Window(), platform::Scaled(64) + 20, platform::Scaled(24) + 10);
    EXPECT_EQ(grid.Selection(), (TGridRect{0, 0, 1, 1}));

    // With ranges off, Shift+Right moves the single cell from column 1 to column 2 and leaves
    // nothing selected behind it.
    grid.SetRangeSelect(false);
    ClickCell(1, 1);
    HoldKey(VK_SHIFT, true);
    PostKey(Window(), VK_RIGHT);
    HoldKey(VK_SHIFT, false);
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 1, 2, 1}));
}

TEST_F(GridTest, TypingF2AndADoubleClickOpenTheEditorWhoseTextTheCellTakesAtOnce) {
    struct Case {
        const char* how;
    } cases[] = {{"typing"}, {"F2"}, {"double click"}};
    for (const Case& c : cases) {
        grid.SetCells(1, 2, "old");
        ClickCell(1, 2);
        const std::string how = c.how;
        if (how == "typing") {
            // The first character goes to the grid, which opens the editor with it; the ".5" sent
            // to the editor below then completes "0.5". The other two ways open the editor on
            // "old", which the full "0.5" has to replace.
            PostChars(Window(), "0");
        } else if (how == "F2") {
            PostKey(Window(), VK_F2);
        } else {
            MouseDown(Window(), platform::Scaled(64) + 20, 2 * platform::Scaled(24) + 10,
                      WM_LBUTTONDBLCLK);
        }
        ASSERT_NE(Editor(), nullptr) << how;
        EXPECT_EQ(GetFocus(), Editor()) << how;
        // The whole text is selected, so the first key replaces it.
        PostChars(Editor(), how == "typing" ? ".5" : "0.5");
        // Checked before Enter as well as after it: the cell follows each keystroke and does not
        // wait for the editor to close.
        EXPECT_EQ(grid.Cells(1, 2), "0.5") << how;
        PostKey(Editor(), VK_RETURN);
        EXPECT_EQ(Editor(), nullptr) << how;
        EXPECT_EQ(grid.Cells(1, 2), "0.5") << how;
    }
}

TEST_F(GridTest, NoEditorInAGridThatDoesNotEdit) {
    grid.SetEditing(false);
    ClickCell(0, 0);
    PostChars(Window(), "7");
    PostKey(Window(), VK_F2);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(grid.Cells(0, 0), "");
}

TEST_F(GridTest, CtrlCCopiesTheSelectionAndCtrlVPastesFromTheCurrentCellCutAtTheGrid) {
    grid.SetCells(0, 0, "0.2");
    grid.SetCells(1, 0, "0.3");
    grid.SetCells(0, 1, "0.1");
    grid.SetCells(1, 1, "0.4");
    grid.SetSelection({0, 0, 1, 1});
    HoldKey(VK_CONTROL, true);
    PostKey(Window(), 'C');
    HoldKey(VK_CONTROL, false);
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The memory stays the clipboard's property, so it is locked, compared and unlocked but not
    // freed. Cells are parted by tabs, and every row ends in CR LF, the last one too.
    const auto* copied = static_cast<const wchar_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(Utf8(copied), "0.2\t0.3\r\n0.1\t0.4\r\n");
    GlobalUnlock(GetClipboardData(CF_UNICODETEXT));
    CloseClipboard();

    ClickCell(2, 2);
    HoldKey(VK_CONTROL, true);
    PostKey(Window(), 'V');
    HoldKey(VK_CONTROL, false);
    // The block's top left value lands in the clicked cell (2, 2) and its bottom right one in (3,
    // 3).
    EXPECT_EQ(grid.Cells(2, 2), "0.2");
    EXPECT_EQ(grid.Cells(3, 3), "0.4");
    // Cut at the grid's last column and row.
    EXPECT_EQ(grid.Cells(4, 2), "");
}

// At 96 dpi four columns take 4 × 65 = 260 of 300 pixels and four rows 4 × 25 = 100 of 130, so
// both fit; six columns need 390 and six rows 150. The styles are compared exactly, so one bar
// must not bring the other with it. TScrollStyle::None wins even while rows are out of sight.
TEST_F(GridTest, ScrollBarsOnlyWhileTheCellsDoNotFit) {
    const auto bars = [this] {
        return GetWindowLongW(Window(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL);
    };
    EXPECT_EQ(bars(), 0);
    grid.SetColCount(6);
    EXPECT_EQ(bars(), WS_HSCROLL);
    grid.SetColCount(4);
    grid.SetRowCount(6);
    EXPECT_EQ(bars(), WS_VSCROLL);
    grid.SetScrollBars(platform::TScrollStyle::None);
    EXPECT_EQ(bars(), 0);
}

TEST_F(GridTest, ACutTextEndsInAnEllipsisAndShowsWholeInItsTooltip) {
    grid.SetCells(0, 0, "Сельское хозяйство и лесоводство");
    grid.SetCells(1, 0, "short");
    grid.SetCells(0, 1, "1");
    NMTTDISPINFOW info{};
    HWND tooltip = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            wchar_t name[32] = {};
            GetClassNameW(window, name, 32);
            // For a popup GetParent gives the owner, so tooltips without one are passed over. The
            // lambda captures nothing, as it has to convert to a plain callback, and hands its
            // find back through the LPARAM.
            if (std::wstring(name) == TOOLTIPS_CLASSW && GetParent(window) != nullptr) {
                *reinterpret_cast<HWND*>(found) = window;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&tooltip));
    ASSERT_NE(tooltip, nullptr);
    // Puts the pointer 10 pixels into the cell, then asks for the text with the notification a
    // tooltip control sends. The structure is cleared before each request, so a text left from an
    // earlier cell cannot count; a null text becomes an empty string, meaning no tip.
    const auto tipOver = [&](int column, int row) {
        SendMessageW(Window(), WM_MOUSEMOVE, 0,
                     MAKELPARAM(10 + column * (platform::Scaled(64) + 1),
                                10 + row * (platform::Scaled(24) + 1)));
        info = {};
        info.hdr.hwndFrom = tooltip;
        info.hdr.code = TTN_GETDISPINFOW;
        SendMessageW(Window(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        return info.lpszText != nullptr ? Utf8(info.lpszText) : std::string();
    };
    EXPECT_EQ(tipOver(0, 0), "Сельское хозяйство и лесоводство");
    EXPECT_EQ(tipOver(1, 0), "");
    EXPECT_EQ(tipOver(0, 1), "");
}

TEST_F(GridTest, ScreenReadersSeeATableWithTheCurrentCellsTextAsItsValue) {
    grid.SetCells(1, 1, "0.4");
    ClickCell(1, 1);
    IAccessible* accessible = nullptr;
    // The interface comes with a reference that the test must release, and the BSTR read from it
    // below is the caller's to free.
    ASSERT_EQ(AccessibleObjectFromWindow(Window(), static_cast<DWORD>(OBJID_CLIENT),
                                         __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&accessible)),
              S_OK);
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role;
    ASSERT_EQ(accessible->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_TABLE);
    BSTR value = nullptr;
    ASSERT_EQ(accessible->get_accValue(self, &value), S_OK);
    EXPECT_EQ(Utf8(value), "0.4");
    SysFreeString(value);
    accessible->Release();
}

// The system's setting for the test's length, then the user's again.
struct WheelLines {
    explicit WheelLines(UINT lines) {
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &kept, 0);
        // The last argument is 0, so the change is neither written to the user's profile nor
        // announced to other windows. The old value has to be read before this, for the destructor
        // to put back.
        SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, lines, nullptr, 0);
    }
    ~WheelLines() { SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, kept, nullptr, 0); }
    UINT kept = 3;
};

TEST_F(GridTest, TheWheelScrollsBySystemsLinesInProportionToItsDelta) {
    // Four rows show of the twenty: a vertical scroll bar, a page of four rows.
    grid.SetBounds(10, 10, 300, 115);
    grid.SetRowCount(20);
    const auto topRow = [this] {
        SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
        GetScrollInfo(Window(), SB_VERT, &info);
        return info.nPos;
    };
    // Rows moved are the summed delta × lines / 120. Three deltas of -40 at one line make one row,
    // a single one none. In the turn the other way, -80, 40 and -80 would add up to a whole notch,
    // but each change of direction drops the rest, leaving 80 of 120 and no row. Ten notches of
    // three lines ask for 30 rows and stop at 20 - 4 = 16, the last full page.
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
        // Turning up at the first row scrolls nothing but drops a downward rest left by the case
        // before. This runs before WheelLines, so under the user's own setting and not the case's.
        SendMessageW(Window(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
        SendMessageW(Window(), WM_MOUSEWHEEL, MAKEWPARAM(0, 10 * WHEEL_DELTA), 0);
        ASSERT_EQ(topRow(), 0);
        const WheelLines lines(wheel.lines);
        for (short delta : wheel.deltas) {
            // The delta travels as the signed high word of wParam: -40 is sent as 0xFFD8.
            SendMessageW(Window(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
        }
        EXPECT_EQ(topRow(), wheel.topRow);
    }
}

// MSAA names a part of an object by a VT_I4 number; 0 would mean the table itself, which is why
// cells count from 1.
VARIANT Child(LONG id) {
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

TEST_F(GridTest, ScreenReadersReadTheCellsRowByRowAsChildrenOfTheTable) {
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
        // An empty cell may answer with a null string or an empty one; both read as "" here, and
        // SysFreeString accepts null.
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
    // Child 7 is the selected cell at column 2, row 1: 1 + 1 × 4 + 2.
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
    // accLocation answers in screen coordinates, so the client area's corner is mapped there
    // first. At 96 dpi the cell lies 130 pixels right of it and 25 below, and measures 64 x 24
    // without its grid lines.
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
    // The same cell is now child 6 instead of 7, read through the interface obtained before the
    // change.
    EXPECT_EQ(name(1 + 1 * 3 + 2), "0.4");
    table->Release();
}

} // namespace
