// The Win32 string grid by the messages a user's mouse and keys make: selection, in-place
// editing, the clipboard, scroll bars and the tooltip of a cut text.
#include "Win32TestSupport.h"
#include "platform/Form.h"
#include "platform/StringGrid.h"

#include "ControlImpl.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>

using namespace testing_win32;
using platform::TGridRect;

namespace {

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
        Click(Window(), platform::Scaled(64) / 2 + column * (platform::Scaled(64) + 1),
              platform::Scaled(24) / 2 + row * (platform::Scaled(24) + 1));
    }
    HWND Editor() const { return FindWindowExW(Window(), nullptr, L"Edit", nullptr); }
};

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
    MouseDown(Window(), 5, 5);
    SendMessageW(Window(), WM_MOUSEMOVE, MK_LBUTTON,
                 MAKELPARAM(platform::Scaled(64) + 20, platform::Scaled(24) + 10));
    MouseUp(Window(), platform::Scaled(64) + 20, platform::Scaled(24) + 10);
    EXPECT_EQ(grid.Selection(), (TGridRect{0, 0, 1, 1}));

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
    const auto* copied = static_cast<const wchar_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(Utf8(copied), "0.2\t0.3\r\n0.1\t0.4\r\n");
    GlobalUnlock(GetClipboardData(CF_UNICODETEXT));
    CloseClipboard();

    ClickCell(2, 2);
    HoldKey(VK_CONTROL, true);
    PostKey(Window(), 'V');
    HoldKey(VK_CONTROL, false);
    EXPECT_EQ(grid.Cells(2, 2), "0.2");
    EXPECT_EQ(grid.Cells(3, 3), "0.4");
    // Cut at the grid's last column and row.
    EXPECT_EQ(grid.Cells(4, 2), "");
}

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
            if (std::wstring(name) == TOOLTIPS_CLASSW && GetParent(window) != nullptr) {
                *reinterpret_cast<HWND*>(found) = window;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&tooltip));
    ASSERT_NE(tooltip, nullptr);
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

} // namespace
