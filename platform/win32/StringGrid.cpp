// A string grid drawn by the layer: cells with their grid lines, a selection of one cell or a
// range by mouse and arrow keys, an in-place edit control, scroll bars only while the cells do
// not fit, a cut text ending in an ellipsis with the whole text as a tooltip, and Ctrl+C and
// Ctrl+V as TAB-separated blocks through the clipboard's Unicode text.
#include "ControlImpl.h"
#include "SystemCall.h"
#include "Win32FormImpl.h"
// The block format the Qt side uses as well.
#include "../GridClipboard.h"
#include "Text.h"
#include "platform/StringGrid.h"

#include <commctrl.h>
#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <cwchar>
#include <map>
#include <string_view>
#include <utility>

namespace platform {

namespace {

// The inset is in designed pixels and goes through Scaled; the grid line is one device pixel at
// any density.
constexpr int kTextInset = 2;
constexpr int kGridLine = 1;
// Posted by the in-place editor when it loses the focus: it cannot go inside its own message.
constexpr UINT kCloseEditor = WM_APP + 1;

// A cell's place in the grid, counted from 0. The default, -1 in both, stands for no cell.
struct Cell {
    int column = -1;
    int row = -1;
    bool Valid() const { return column >= 0 && row >= 0; }
};

// The clipboard's text up to the end of its `lines`-th line: the lines below the grid are
// never copied or converted.
std::wstring ClipboardText(HWND owner, int lines) {
    std::wstring text;
    if (!OpenClipboard(owner)) {
        return text;
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The text ends at its terminating zero, or at the end of its memory block; only
            // the lines taken are scanned for either.
            const std::wstring_view block(chars, GlobalSize(data) / sizeof(wchar_t));
            // Each turn moves `end` to the start of the following line, so after the loop it marks
            // how much of the block is wanted. The cut at a terminating zero comes afterwards,
            // within that part.
            std::size_t end = 0;
            for (int line = 0; line < lines && end < block.size(); ++line) {
                end = LineAt(block, end).next;
            }
            text = block.substr(0, wcsnlen(chars, end));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void SetClipboardText(HWND owner, const std::wstring& text) {
    if (!OpenClipboard(owner)) {
        return;
    }
    EmptyClipboard();
    // The terminating zero belongs to the clipboard's text and is counted in: three characters
    // take (3 + 1) × 2 = 8 bytes.
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* chars = GlobalLock(data)) {
            std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<wchar_t*>(chars));
            GlobalUnlock(data);
            // Once the clipboard accepts the block, the block is the system's and must not be
            // freed here. It stays ours when the call fails, and so does a block that could not be
            // locked.
            if (SetClipboardData(CF_UNICODETEXT, data) == nullptr) {
                GlobalFree(data);
            }
        } else {
            GlobalFree(data);
        }
    }
    CloseClipboard();
}

} // namespace

class StringGridImpl : public ControlImpl {
public:
    // The window is created with both scroll bar styles, and UpdateScrollBars then hides the bars
    // that are not needed. The tooltip needs the window as its owner, so it is made after the base
    // class is built.
    explicit StringGridImpl(ContainerImpl& parentContainer)
        : ControlImpl(parentContainer, nullptr,
                      WS_TABSTOP | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN, 0) {
        color = clWindow;
        CreateTooltip();
        UpdateScrollBars();
    }

    // The tooltip is owned by the grid's top-level window, not by the grid: it goes with the
    // grid's window, while its owner is there, whichever goes first, the grid or its window.
    ~StringGridImpl() override {
        DestroyTooltip();
        if (brush_ != nullptr) {
            DeleteObject(brush_);
        }
    }

    bool TabStop() const override { return tabStop; }

    // A table whose value is the text of its current cell, and whose children are its cells,
    // row by row: child 1 + row × columns + column is the cell (column, row), named by its text.
    bool DescribeForScreenReaders(AccessibleLooks& looks) override {
        looks.role = ROLE_SYSTEM_TABLE;
        looks.hasValue = true;
        if (current_.Valid()) {
            looks.value = Wide(CellText(current_.column, current_.row));
        }
        HWND window = Window();
        // The functions keep the window's handle, not the grid's address: a screen reader may call
        // them after the grid is gone. Alive then gives null, and the answer is no cells.
        looks.elementCount = [window] {
            const StringGridImpl* grid = Alive(window);
            return grid != nullptr ? static_cast<LONG>(grid->colCount) * grid->rowCount : 0L;
        };
        looks.element = [window](LONG child, AccessibleElement& element) {
            const StringGridImpl* grid = Alive(window);
            return grid != nullptr && grid->DescribeCell(child, element);
        };
        return true;
    }

    // The grid whose window this still is, if it is one.
    static const StringGridImpl* Alive(HWND window) {
        return dynamic_cast<const StringGridImpl*>(ControlImpl::From(window));
    }

    bool DescribeCell(LONG child, AccessibleElement& element) const {
        // The column count is tested first because it divides below. With 5 columns, child 8 is
        // cell (7 % 5, 7 / 5), which is column 2 of row 1.
        if (colCount <= 0 || child < 1 || child > static_cast<LONG>(colCount) * rowCount) {
            return false;
        }
        const Cell cell{static_cast<int>((child - 1) % colCount),
                        static_cast<int>((child - 1) / colCount)};
        element.role = ROLE_SYSTEM_CELL;
        element.name = Wide(CellText(cell.column, cell.row));
        element.value = element.name;
        element.state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
        if (InSelection(cell.column, cell.row)) {
            element.state |= STATE_SYSTEM_SELECTED;
        }
        if (current_.column == cell.column && current_.row == cell.row && GetFocus() == Window()) {
            element.state |= STATE_SYSTEM_FOCUSED;
        }
        // CellRect also answers for cells scrolled out of view, whose rectangle then misses the
        // client area and gives the off-screen state. The test comes before the mapping, while
        // both rectangles are in client coordinates.
        RECT bounds = CellRect(cell.column, cell.row);
        RECT client;
        GetClientRect(Window(), &client);
        RECT shown;
        if (!IntersectRect(&shown, &bounds, &client)) {
            element.state |= STATE_SYSTEM_OFFSCREEN;
        }
        MapWindowPoints(Window(), nullptr, reinterpret_cast<POINT*>(&bounds), 2);
        element.screenBounds = bounds;
        return true;
    }

    std::string CellText(int column, int row) const {
        // The map holds the cells that were given a text; one without an entry reads as empty.
        const auto found = texts.find({column, row});
        return found != texts.end() ? found->second : std::string();
    }

    // The place is not checked against the counts: a text set outside the grid is kept and shows
    // once the grid grows to hold it.
    void SetCellText(int column, int row, const std::string& text) {
        texts[{column, row}] = text;
        InvalidateCell(column, row);
    }

    // Called after colCount or rowCount has changed. Texts of cells that fell away stay in the
    // map, so they come back if the grid grows again.
    void CountsChanged() {
        CloseEditor();
        // Cells that are gone leave the selection; a selection of none stays none.
        if (current_.Valid() && (current_.column >= colCount || current_.row >= rowCount)) {
            ClearSelection();
        } else if (current_.Valid()) {
            // The current cell is still there, so the range is only cut back: columns 1 to 4 in a
            // grid cut to 3 columns become 1 to 2.
            selection_.Right = std::min(selection_.Right, colCount - 1);
            selection_.Bottom = std::min(selection_.Bottom, rowCount - 1);
        }
        UpdateScrollBars();
        Invalidate();
    }

    void SizesChanged() {
        CloseEditor();
        UpdateScrollBars();
        Invalidate();
    }

    void ClearSelection() {
        current_ = {};
        anchor_ = {};
        selection_ = {};
        Invalidate();
    }

    TGridRect Selected() const { return current_.Valid() ? selection_ : TGridRect{}; }

    // Takes a range given from outside, both corners included. The top left cell becomes current
    // and the anchor for later extending. The view is not scrolled to it.
    void Select(const TGridRect& rect) {
        if (rect.Left < 0 || rect.Top < 0 || rect.Right < rect.Left || rect.Bottom < rect.Top ||
            rect.Right >= colCount || rect.Bottom >= rowCount) {
            // Current cell and anchor outside every cell: nothing highlighted, no focus mark.
            ClearSelection();
            return;
        }
        current_ = {rect.Left, rect.Top};
        anchor_ = current_;
        selection_ = rect;
        Invalidate();
    }

    // Rows and columns are given in designed pixels of the cell alone.
    int ColumnPitch() const { return Scaled(colWidth) + kGridLine; }
    // The line added to the cell is what keeps a pitch above zero when the height is set to 0, and
    // CellAt, ScrollIntoView and UpdateScrollBars divide by it. A height of 24 that scales to
    // itself gives a pitch of 25.
    int RowPitch() const { return Scaled(rowHeight) + kGridLine; }

    // A row's text stands the inset below the row's top while its line fits under that, higher
    // where it would not, in a smaller font where the line is higher than the row (less a pixel
    // of air under the descenders): the font's height does not grow exactly with the density.
    // Selects that font; returns the text's top.
    int FitTextInRow(HDC dc) const {
        const int row = Scaled(rowHeight) - 1;
        const int dpi = Dpi();
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        for (int fitting = dpi - 1; metrics.tmHeight > row && fitting > dpi / 2; --fitting) {
            SelectObject(dc, FontHandle(EffectiveFont(), fitting));
            GetTextMetricsW(dc, &metrics);
        }
        return std::clamp(row - static_cast<int>(metrics.tmHeight), 0, Scaled(kTextInset));
    }

    void Paint(HDC dc, const RECT& area) override {
        FillArea(dc, area, ToColorRef(color));
        const COLORREF gridLine = GetSysColor(COLOR_BTNFACE);
        const bool focused = GetFocus() == Window();
        HGDIOBJ previousFont = SelectObject(dc, EffectiveFontHandle());
        const int textTop = FitTextInRow(dc);
        SetBkMode(dc, TRANSPARENT);
        for (int row = topRow_; row < rowCount; ++row) {
            const int y = (row - topRow_) * RowPitch();
            if (y >= area.bottom) {
                break;
            }
            for (int column = leftColumn_; column < colCount; ++column) {
                const int x = (column - leftColumn_) * ColumnPitch();
                if (x >= area.right) {
                    break;
                }
                const RECT cell{x, y, x + ColumnPitch() - kGridLine, y + RowPitch() - kGridLine};
                FillArea(dc, {cell.right, y, cell.right + kGridLine, cell.bottom + kGridLine},
                         gridLine);
                FillArea(dc, {x, cell.bottom, cell.right + kGridLine, cell.bottom + kGridLine},
                         gridLine);
                const bool isCurrent = current_.column == column && current_.row == row;
                const bool hasFocusMark = isCurrent && focused;
                // The focused cell shows in the cell's own colours with the focus mark; other
                // selected cells show highlighted.
                const bool highlighted = InSelection(column, row) && !hasFocusMark;
                FillArea(dc, cell, highlighted ? GetSysColor(COLOR_HIGHLIGHT) : ToColorRef(color));
                const std::wstring text = Wide(CellText(column, row));
                if (!text.empty()) {
                    SetTextColor(dc, highlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                                 : ToColorRef(EffectiveFont().Color));
                    RECT textArea{cell.left + Scaled(kTextInset), cell.top + textTop, cell.right,
                                  cell.bottom};
                    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textArea,
                              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
                }
                if (hasFocusMark) {
                    DrawFocusMark(dc, cell);
                }
            }
        }
        SelectObject(dc, previousFont);
    }

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        LRESULT reflected = 0;
        // A command from a menu or an accelerator has a null lParam, which would equal a null
        // editor_; the second test keeps such commands out of this branch.
        if (message == WM_COMMAND && reinterpret_cast<HWND>(lParam) == editor_ &&
            editor_ != nullptr) {
            // OpenEditor sets the flag while it puts the cell's text in, so that this change is
            // not taken for typing.
            if (HIWORD(wParam) == EN_CHANGE && !fillingEditor_) {
                // The cell takes the editor's text at every keystroke.
                texts[{editing_.column, editing_.row}] = EditorText();
            }
            return 0;
        }
        // The editor takes the grid's colours. The brush must outlive this message because the
        // system paints with it afterwards, so the grid keeps it.
        if (message == WM_CTLCOLOREDIT && reinterpret_cast<HWND>(lParam) == editor_) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, ToColorRef(EffectiveFont().Color));
            SetBkColor(dc, ToColorRef(color));
            return reinterpret_cast<LRESULT>(CellBrush());
        }
        if (message == WM_NOTIFY && tooltip_ != nullptr &&
            reinterpret_cast<const NMHDR*>(lParam)->hwndFrom == tooltip_) {
            return TooltipNotice(*reinterpret_cast<NMHDR*>(lParam));
        }
        (void)reflected;
        switch (message) {
        case kCloseEditor:
            // The message was posted, so things may have changed by now: the editor may be closed
            // already, or have the focus back, and then it stays.
            if (editor_ != nullptr && GetFocus() != editor_) {
                CloseEditor();
            }
            return 0;
        case WM_SIZE:
            UpdateScrollBars();
            break;
        // DestroyTooltip clears the handle as well, so the destructor running later finds nothing
        // left to destroy.
        case WM_DESTROY:
            DestroyTooltip();
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (current_.Valid()) {
                InvalidateCell(current_.column, current_.row);
            }
            break;
        case WM_LBUTTONDOWN:
            MouseDown(lParam, (wParam & MK_SHIFT) != 0);
            return 0;
        case WM_MOUSEMOVE:
            MouseMove(wParam, lParam);
            break;
        case WM_LBUTTONUP:
            dragging_ = false;
            if (GetCapture() == Window()) {
                ReleaseCapture();
            }
            return 0;
        case WM_LBUTTONDBLCLK:
            // Windows sends the double click in place of the second press, so the press is handled
            // here first; it makes the cell under the pointer current before the editor opens on
            // it.
            MouseDown(lParam, false);
            if (editingOn) {
                OpenEditor();
            }
            return 0;
        case WM_KEYDOWN:
            if (KeyDown(wParam)) {
                return 0;
            }
            break;
        case WM_CHAR:
            // Characters below the space are control codes such as Enter and Escape, and a
            // negative key state means that Ctrl is held: neither starts an edit. With no current
            // cell OpenEditor opens nothing, and the character is dropped.
            if (editingOn && wParam >= L' ' && GetKeyState(VK_CONTROL) >= 0) {
                OpenEditor();
                if (editor_ != nullptr) {
                    // Typing replaces the cell's text, as the first key in the editor.
                    SendMessageW(editor_, WM_CHAR, wParam, lParam);
                }
                return 0;
            }
            return 0;
        case WM_VSCROLL:
            Scroll(SB_VERT, LOWORD(wParam));
            return 0;
        case WM_HSCROLL:
            Scroll(SB_HORZ, LOWORD(wParam));
            return 0;
        case WM_MOUSEWHEEL:
            Wheel(GET_WHEEL_DELTA_WPARAM(wParam));
            return 0;
        default:
            break;
        }
        return ControlImpl::OnMessage(message, wParam, lParam);
    }

    void LooksChanged() override {
        ControlImpl::LooksChanged();
        // An open editor holds the font handle it was given at its opening, so it has to be handed
        // the new one.
        if (editor_ != nullptr) {
            SendMessageW(editor_, WM_SETFONT, reinterpret_cast<WPARAM>(EffectiveFontHandle()),
                         TRUE);
        }
    }

    // The cell under a point of the client area, or none.
    Cell CellAt(int x, int y) const {
        // Division rounds towards zero, so a point just left of the grid would otherwise count as
        // the first column shown. Such points do arrive while the mouse is captured in a drag.
        if (x < 0 || y < 0) {
            return {};
        }
        // A grid line counts as part of the cell before it. With a pitch of 65 and leftColumn_ at
        // 2, x = 140 falls in column 2 + 2 = 4.
        const Cell cell{leftColumn_ + x / ColumnPitch(), topRow_ + y / RowPitch()};
        if (cell.column >= colCount || cell.row >= rowCount) {
            return {};
        }
        return cell;
    }

    HWND Editor() const { return editor_; }
    HWND Tooltip() const { return tooltip_; }

    std::map<std::pair<int, int>, std::string> texts; // by (column, row)
    int colCount = 5;
    int rowCount = 5;
    int colWidth = 64;
    int rowHeight = 24;
    bool editingOn = false;
    bool rangeSelect = true;
    bool scrollBars = true;
    bool tabStop = true;

private:
    bool InSelection(int column, int row) const {
        return current_.Valid() && column >= selection_.Left && column <= selection_.Right &&
               row >= selection_.Top && row <= selection_.Bottom;
    }

    // The dotted focus frame, one designed pixel wide at the window's density.
    void DrawFocusMark(HDC dc, RECT frame) const {
        // DrawFocusRect inverts pixels, so drawing the same ring twice would erase it; each ring
        // goes one pixel further in. A cell too small for the rings ends the loop early.
        for (int ring = 0; ring < std::max(1, Scaled(1)) && !IsRectEmpty(&frame); ++ring) {
            DrawFocusRect(dc, &frame);
            InflateRect(&frame, -1, -1);
        }
    }

    // The cell without its grid lines, in client coordinates. For cells above or left of the view
    // they are negative: the row just before topRow_ starts at minus one pitch.
    RECT CellRect(int column, int row) const {
        const int x = (column - leftColumn_) * ColumnPitch();
        const int y = (row - topRow_) * RowPitch();
        return {x, y, x + ColumnPitch() - kGridLine, y + RowPitch() - kGridLine};
    }

    void InvalidateCell(int column, int row) const {
        const RECT cell = CellRect(column, row);
        // No erasing is asked for, because Paint fills the whole area itself and erasing first
        // would flicker.
        InvalidateRect(Window(), &cell, FALSE);
    }

    // Makes a cell current and selects from the anchor to it. Extending leaves the anchor in
    // place, so a range can shrink and turn round it: with the anchor at (1, 1), a Shift move to
    // (0, 2) selects columns 0 to 1 and rows 1 to 2. Without extending, or with range selection
    // off, the anchor comes along and one cell is selected.
    void MoveTo(Cell cell, bool extend) {
        CloseEditor();
        current_ = cell;
        if (!extend || !rangeSelect || !anchor_.Valid()) {
            anchor_ = cell;
        }
        selection_ = {std::min(anchor_.column, cell.column), std::min(anchor_.row, cell.row),
                      std::max(anchor_.column, cell.column), std::max(anchor_.row, cell.row)};
        ScrollIntoView(cell);
        Invalidate();
    }

    void MouseDown(LPARAM lParam, bool shift) {
        // The focus moves before the cell is looked up, so a press beside the cells also takes it
        // from an open editor. The editor then posts kCloseEditor and is closed by that message.
        SetFocus(Window());
        const Cell cell = CellAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (!cell.Valid()) {
            return;
        }
        MoveTo(cell, shift);
        dragging_ = true;
        // With the mouse captured, the release reaches the grid even outside its window and ends
        // the drag.
        SetCapture(Window());
    }

    void MouseMove(WPARAM wParam, LPARAM lParam) {
        const Cell cell = CellAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // The button's state is tested beside dragging_, since a capture lost to another window
        // may leave the flag set after the button is up. Moves within the current cell are
        // skipped, which saves closing, selecting and repainting at each pixel.
        if (dragging_ && (wParam & MK_LBUTTON) != 0 && cell.Valid() && rangeSelect &&
            (cell.column != current_.column || cell.row != current_.row)) {
            MoveTo(cell, true);
        }
        if (cell.column != hovered_.column || cell.row != hovered_.row) {
            hovered_ = cell;
            // The tooltip asks again for the text of the cell now under the pointer.
            SendMessageW(tooltip_, TTM_POP, 0, 0);
        }
    }

    bool KeyDown(WPARAM key) {
        const bool control = GetKeyState(VK_CONTROL) < 0;
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        if (control && key == 'C') {
            CopySelection();
            return true;
        }
        if (control && key == 'V' && editingOn) {
            PasteBlock();
            return true;
        }
        if (key == VK_F2 && editingOn && current_.Valid()) {
            OpenEditor();
            return true;
        }
        if (key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN && key != VK_HOME &&
            key != VK_END) {
            return false;
        }
        if (colCount <= 0 || rowCount <= 0) {
            return true;
        }
        // Into a grid of no current cell, a moving key moves onto the first cell.
        MoveTo(current_.Valid() ? Moved(current_, key, control) : Cell{0, 0}, shift);
        return true;
    }

    // Arrows move a cell, kept inside the grid; Home and End go to the row's first and last
    // cell, with Ctrl to the grid's.
    Cell Moved(Cell from, WPARAM key, bool control) const {
        switch (key) {
        case VK_LEFT:
            return {std::max(from.column - 1, 0), from.row};
        case VK_RIGHT:
            return {std::min(from.column + 1, colCount - 1), from.row};
        case VK_UP:
            return {from.column, std::max(from.row - 1, 0)};
        case VK_DOWN:
            return {from.column, std::min(from.row + 1, rowCount - 1)};
        case VK_HOME:
            return {0, control ? 0 : from.row};
        default:
            return {colCount - 1, control ? rowCount - 1 : from.row};
        }
    }

    void CopySelection() const {
        const TGridRect cells = Selected();
        // A negative left edge is how Selected says that nothing is selected; the clipboard then
        // keeps what it has.
        if (cells.Left < 0) {
            return;
        }
        const std::string text =
            CellRangeToText(cells.Left, cells.Top, cells.Right, cells.Bottom,
                            [this](int column, int row) { return CellText(column, row); });
        // Windows programs end the clipboard's lines with CR LF.
        SetClipboardText(Window(), WithCrLf(Wide(text)));
    }

    void PasteBlock() {
        const int firstColumn = current_.Valid() ? current_.column : 0;
        const int firstRow = current_.Valid() ? current_.row : 0;
        // What is left of the grid from the starting cell on. In a grid of 5 by 5 with (3, 2)
        // current, 3 rows and 2 columns can be filled, and the rest of the block is dropped.
        const int rows = std::max(rowCount - firstRow, 0);
        const int columns = std::max(colCount - firstColumn, 0);
        // Only the rows and cells that land in the grid are converted and built, whatever the
        // clipboard holds.
        const CellBlock block =
            CellBlockFromText(Utf8(ClipboardText(Window(), rows)), static_cast<std::size_t>(rows),
                              static_cast<std::size_t>(columns));
        for (std::size_t i = 0; i < block.size(); ++i) {
            for (std::size_t j = 0; j < block[i].size(); ++j) {
                // Written straight into the map, with one repaint for the whole block after the
                // loops in place of one for each cell.
                texts[{firstColumn + static_cast<int>(j), firstRow + static_cast<int>(i)}] =
                    block[i][j];
            }
        }
        Invalidate();
    }

    std::string EditorText() const {
        const int length = GetWindowTextLengthW(editor_);
        // One place more than the length, for the zero that GetWindowTextW writes; it is cut off
        // again before the conversion.
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        GetWindowTextW(editor_, text.data(), length + 1);
        text.resize(static_cast<std::size_t>(length));
        return Utf8(text);
    }

    // Puts an edit control over the current cell. It does nothing with no current cell or with an
    // editor open already, so callers need not check.
    void OpenEditor() {
        if (!current_.Valid() || editor_ != nullptr) {
            return;
        }
        // Scrolling comes first: it changes where the cell lies, and ScrollToPosition would close
        // an editor that was already there.
        ScrollIntoView(current_);
        // Remembered apart from current_, which Select can change while the editor is open; typed
        // text keeps going to the cell the editor was opened on.
        editing_ = current_;
        const RECT cell = CellRect(current_.column, current_.row);
        editor_ = Checked(CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_AUTOHSCROLL, cell.left,
                                          cell.top, cell.right - cell.left, cell.bottom - cell.top,
                                          Window(), nullptr, ModuleInstance(), nullptr),
                          "CreateWindowExW");
        SetWindowSubclass(editor_, &StringGridImpl::EditorProc, 0,
                          reinterpret_cast<DWORD_PTR>(this));
        SendMessageW(editor_, WM_SETFONT, reinterpret_cast<WPARAM>(EffectiveFontHandle()), FALSE);
        SendMessageW(editor_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
        fillingEditor_ = true;
        SetWindowTextW(editor_, Wide(CellText(current_.column, current_.row)).c_str());
        fillingEditor_ = false;
        // The range 0 to -1 selects the whole text, so the first character typed, or sent on by
        // WM_CHAR, replaces it.
        SendMessageW(editor_, EM_SETSEL, 0, -1);
        ShowWindow(editor_, SW_SHOW);
        SetFocus(editor_);
    }

    void CloseEditor() {
        if (editor_ == nullptr) {
            return;
        }
        HWND editor = editor_;
        // Asked before the window is destroyed, since destroying it takes the focus away. The grid
        // takes the focus back only if the editor had it, and so does not pull it from another
        // control.
        const bool hadFocus = GetFocus() == editor;
        // Cleared before the window goes: destroying it can send WM_KILLFOCUS, and EditorProc
        // posts kCloseEditor only while editor_ is still this window. A call of CloseEditor from
        // inside the destruction also returns at once.
        editor_ = nullptr;
        DestroyWindow(editor);
        InvalidateCell(editing_.column, editing_.row);
        if (hadFocus) {
            SetFocus(Window());
        }
    }

    // Sees the editor's messages before the edit control does. The grid's address comes with the
    // subclass, and what is not used up here goes on to the control.
    static LRESULT CALLBACK EditorProc(HWND editor, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR gridAddress) {
        auto* grid = reinterpret_cast<StringGridImpl*>(gridAddress);
        switch (message) {
        case WM_KEYDOWN:
            // Enter and Escape end the editing (the cell has the text already); Up and Down
            // end it and move on, as they do in the grid.
            if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
                // The editor's window is gone after this call, so the message ends here and is not
                // passed on to it.
                grid->CloseEditor();
                return 0;
            }
            if (wParam == VK_UP || wParam == VK_DOWN) {
                grid->CloseEditor();
                // CloseEditor has given the focus back to the grid, and KeyDown moves from the
                // current cell as if the key had been pressed there. Left and Right are not caught
                // and move the caret in the text.
                grid->KeyDown(wParam);
                return 0;
            }
            break;
        case WM_CHAR:
            if (wParam == L'\r' || wParam == 27) {
                return 0; // no beep
            }
            break;
        case WM_KILLFOCUS:
            if (grid->editor_ == editor) {
                PostMessageW(grid->Window(), kCloseEditor, 0, 0);
            }
            break;
        case WM_NCDESTROY:
            // A subclass has to be taken off before its window is gone, and this is the last
            // message the window gets.
            RemoveWindowSubclass(editor, &StringGridImpl::EditorProc, 0);
            break;
        default:
            break;
        }
        return DefSubclassProc(editor, message, wParam, lParam);
    }

    HBRUSH CellBrush() {
        const COLORREF colour = ToColorRef(color);
        // One brush is kept and made anew when the colour differs from the one it was made for, so
        // that not each message creates a brush. The destructor deletes the last one.
        if (brush_ == nullptr || brushColour_ != colour) {
            if (brush_ != nullptr) {
                DeleteObject(brush_);
            }
            brush_ = CreateSolidBrush(colour);
            brushColour_ = colour;
        }
        return brush_;
    }

    // Scroll bars only while the cells do not fit; each bar takes room from the other.
    void UpdateScrollBars() {
        RECT outer;
        // Measured on the whole window, because the client area shrinks with the bars now showing
        // and the answer would depend on them. Showing or hiding a bar can send WM_SIZE, which
        // leads back here; the outer size is then unchanged, so the same answer comes out and it
        // settles.
        GetWindowRect(Window(), &outer);
        const int outerWidth = outer.right - outer.left;
        const int outerHeight = outer.bottom - outer.top;
        const int cellsWidth = colCount * ColumnPitch();
        const int cellsHeight = rowCount * RowPitch();
        bool horizontal = false;
        bool vertical = false;
        if (scrollBars) {
            // The second pass lets a bar found in the first take its room. Say the cells need 325
            // × 125, the window is 330 × 120 and bars are 17 wide: the first pass finds the width
            // enough and the height too small. In the second, 325 exceeds 330 - 17 = 313, so the
            // horizontal bar is needed too.
            for (int pass = 0; pass < 2; ++pass) {
                horizontal =
                    cellsWidth > outerWidth - (vertical ? GetSystemMetrics(SM_CXVSCROLL) : 0);
                vertical =
                    cellsHeight > outerHeight - (horizontal ? GetSystemMetrics(SM_CYHSCROLL) : 0);
            }
        }
        ShowScrollBar(Window(), SB_HORZ, horizontal);
        ShowScrollBar(Window(), SB_VERT, vertical);
        // Without its bar the user could not scroll back to hidden columns, so the view returns to
        // the first one. The rows below follow the same rule.
        if (!horizontal) {
            leftColumn_ = 0;
        }
        if (!vertical) {
            topRow_ = 0;
        }
        RECT client;
        GetClientRect(Window(), &client);
        // The page counts whole columns, leaving out one cut at the edge, and is at least 1 when a
        // single column is wider than the client area.
        SetRange(SB_HORZ, horizontal, colCount, std::max(1, int(client.right) / ColumnPitch()),
                 leftColumn_);
        SetRange(SB_VERT, vertical, rowCount, std::max(1, int(client.bottom) / RowPitch()),
                 topRow_);
    }

    void SetRange(int bar, bool shown, int count, int page, int position) {
        if (!shown) {
            return;
        }
        // The range runs over cell indexes, 0 to count - 1. With the page given, Windows sizes the
        // thumb and stops it where the last page is full.
        SCROLLINFO info{sizeof info,
                        SIF_RANGE | SIF_PAGE | SIF_POS,
                        0,
                        count - 1,
                        static_cast<UINT>(page),
                        position,
                        0};
        SetScrollInfo(Window(), bar, &info, TRUE);
    }

    // Serves both bars: the codes for left and right have the same values as those for up and
    // down.
    void Scroll(int bar, int action) {
        SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(Window(), bar, &info);
        int position = info.nPos;
        // The furthest first row that still fills the page. With 20 rows and a page of 6, nMax is
        // 19 and the last position is 19 - 6 + 1 = 14, which shows rows 14 to 19.
        const int last = std::max(0, info.nMax - static_cast<int>(info.nPage) + 1);
        switch (action) {
        case SB_LINEUP:
            --position;
            break;
        case SB_LINEDOWN:
            ++position;
            break;
        case SB_PAGEUP:
            position -= static_cast<int>(info.nPage);
            break;
        case SB_PAGEDOWN:
            position += static_cast<int>(info.nPage);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // Read from the scroll info because the message itself carries just 16 bits of the
            // position, too few for a long grid.
            position = info.nTrackPos;
            break;
        default:
            return;
        }
        position = std::clamp(position, 0, last);
        ScrollToPosition(bar, position);
    }

    // The wheel turns by the system's lines a notch (WHEEL_DELTA), or a page for
    // WHEEL_PAGESCROLL, in proportion to its delta: a touchpad's small deltas add up until they
    // make a whole row, and the turn left over stays for the next one. Rows of the grid are its
    // lines.
    void Wheel(int delta) {
        // With no vertical bar there is nowhere to scroll to, and a part turn kept from earlier
        // must not move the grid once a bar appears.
        if ((GetWindowLongW(Window(), GWL_STYLE) & WS_VSCROLL) == 0) {
            wheelRest_ = 0;
            return;
        }
        // The 3 stands if the system's setting cannot be read. A setting of 0 turns scrolling by
        // wheel off.
        UINT lines = 3;
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        if (lines == 0) {
            return;
        }
        SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(Window(), SB_VERT, &info);
        const int perNotch = lines == WHEEL_PAGESCROLL ? std::max(1, static_cast<int>(info.nPage))
                                                       : static_cast<int>(lines);
        // A turn the other way forgets what was left of the last one.
        if ((wheelRest_ > 0) != (delta > 0)) {
            wheelRest_ = 0;
        }
        // At 3 lines a notch, a delta of 30 adds 90, which is short of the 120 a row needs. The
        // next 30 makes 180: one row is scrolled and 60 stays. Division rounds towards zero, so
        // turns the other way work alike with negative numbers.
        wheelRest_ += delta * perNotch;
        const int rows = wheelRest_ / WHEEL_DELTA;
        wheelRest_ -= rows * WHEEL_DELTA;
        if (rows == 0) {
            return;
        }
        const int last = std::max(0, info.nMax - static_cast<int>(info.nPage) + 1);
        // A turn away from the user has a positive delta and goes towards the first row, hence the
        // minus.
        ScrollToPosition(SB_VERT, std::clamp(info.nPos - rows, 0, last));
    }

    // Expects a position already within the bar's range, as the callers work it out. The editor is
    // closed because it would stay where it is while the cells move under it.
    void ScrollToPosition(int bar, int position) {
        CloseEditor();
        if (bar == SB_VERT) {
            topRow_ = position;
        } else {
            leftColumn_ = position;
        }
        SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, position, 0};
        SetScrollInfo(Window(), bar, &info, TRUE);
        Invalidate();
    }

    // Scrolls as little as needed to show the cell. With 6 rows in view from row 0, row 8 gives 8
    // - 6 + 1 = 3, so rows 3 to 8 show; a row above the view becomes the first. A direction whose
    // bar is hidden is left alone.
    void ScrollIntoView(Cell cell) {
        RECT client;
        GetClientRect(Window(), &client);
        const int columns = std::max(1, int(client.right) / ColumnPitch());
        const int rows = std::max(1, int(client.bottom) / RowPitch());
        if ((GetWindowLongW(Window(), GWL_STYLE) & WS_VSCROLL) != 0) {
            if (cell.row < topRow_) {
                ScrollToPosition(SB_VERT, cell.row);
            } else if (cell.row >= topRow_ + rows) {
                ScrollToPosition(SB_VERT, cell.row - rows + 1);
            }
        }
        if ((GetWindowLongW(Window(), GWL_STYLE) & WS_HSCROLL) != 0) {
            if (cell.column < leftColumn_) {
                ScrollToPosition(SB_HORZ, cell.column);
            } else if (cell.column >= leftColumn_ + columns) {
                ScrollToPosition(SB_HORZ, cell.column - columns + 1);
            }
        }
    }

    void DestroyTooltip() {
        if (tooltip_ != nullptr) {
            DestroyWindow(tooltip_);
            tooltip_ = nullptr;
        }
    }

    void CreateTooltip() {
        // TTS_NOPREFIX shows an ampersand in a cell's text as it is, and TTS_ALWAYSTIP lets the
        // tooltip appear while the window is inactive.
        tooltip_ = Checked(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                           WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Window(),
                                           nullptr, ModuleInstance(), nullptr),
                           "CreateWindowExW");
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // The grid's whole window is one tool, and the tooltip watches its mouse messages by
        // itself. With the text given as a callback, it asks through WM_NOTIFY each time, which
        // lets one tool serve all the cells.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = Window();
        tool.uId = reinterpret_cast<UINT_PTR>(Window());
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }

    // The whole text of the cell under the pointer when the cell shows it cut; else none.
    LRESULT TooltipNotice(NMHDR& notice) {
        if (notice.code != TTN_GETDISPINFOW) {
            return 0;
        }
        auto& info = reinterpret_cast<NMTTDISPINFOW&>(notice);
        // Kept in a member because the tooltip reads through the pointer after this method has
        // returned; a local string would be gone. An empty text keeps the tooltip from showing.
        tooltipText_ = CutTextAt(hovered_);
        info.lpszText = tooltipText_.empty() ? const_cast<wchar_t*>(L"") : tooltipText_.data();
        return 0;
    }

public:
    // The text of a cell when it does not fit in the cell; empty when it does.
    std::wstring CutTextAt(Cell cell) const {
        if (!cell.Valid()) {
            return {};
        }
        const std::wstring text = Wide(CellText(cell.column, cell.row));
        if (text.empty()) {
            return {};
        }
        // The window's own device context is borrowed for measuring. It comes with a default font,
        // so the grid's has to be selected for the width to match what Paint draws.
        HDC dc = GetDC(Window());
        HGDIOBJ previous = SelectObject(dc, EffectiveFontHandle());
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, previous);
        ReleaseDC(Window(), dc);
        // The room is the column less the left inset, as in Paint, where the text runs up to the
        // cell's right edge. In a column of 64 with an inset of 2, a text 62 wide fits and one of
        // 63 counts as cut.
        return size.cx > Scaled(colWidth) - Scaled(kTextInset) ? text : std::wstring();
    }

private:
    Cell current_;
    // The corner of the selection that stays put while Shift or a drag extends it.
    Cell anchor_;
    Cell editing_;
    // The cell last seen under the pointer; TooltipNotice takes its text from here.
    Cell hovered_;
    TGridRect selection_;
    int topRow_ = 0;
    int leftColumn_ = 0;
    bool dragging_ = false;
    bool fillingEditor_ = false;
    int wheelRest_ = 0; // of the wheel's turn, in rows × WHEEL_DELTA
    HWND editor_ = nullptr;
    HWND tooltip_ = nullptr;
    std::wstring tooltipText_;
    HBRUSH brush_ = nullptr;
    COLORREF brushColour_ = 0;
};

namespace {

StringGridImpl& Grid(ControlImpl& impl) {
    // The cast holds because TStringGrid's constructor makes its implementation a StringGridImpl.
    return static_cast<StringGridImpl&>(impl);
}

} // namespace

TStringGrid::TStringGrid(TWinControl& parent)
    : TControl(std::make_unique<StringGridImpl>(parent.Container())) {}

std::string TStringGrid::Cells(int column, int row) const {
    return Grid(Impl()).CellText(column, row);
}

void TStringGrid::SetCells(int column, int row, const std::string& text) {
    Grid(Impl()).SetCellText(column, row, text);
}

int TStringGrid::ColCount() const {
    return Grid(Impl()).colCount;
}

void TStringGrid::SetColCount(int count) {
    // A negative count is taken as 0, an empty grid.
    Grid(Impl()).colCount = std::max(count, 0);
    Grid(Impl()).CountsChanged();
}

int TStringGrid::RowCount() const {
    return Grid(Impl()).rowCount;
}

void TStringGrid::SetRowCount(int count) {
    Grid(Impl()).rowCount = std::max(count, 0);
    Grid(Impl()).CountsChanged();
}

void TStringGrid::SetDefaultColWidth(int width) {
    // Kept at 0 or more, in designed pixels; the pitch scales it when it is used.
    Grid(Impl()).colWidth = std::max(width, 0);
    Grid(Impl()).SizesChanged();
}

void TStringGrid::SetDefaultRowHeight(int height) {
    Grid(Impl()).rowHeight = std::max(height, 0);
    Grid(Impl()).SizesChanged();
}

// The columns share one width, so the index makes no difference and is not checked. The width
// comes back as it was set, unscaled.
int TStringGrid::ColWidths(int) const {
    return Grid(Impl()).colWidth;
}

int TStringGrid::RowHeights(int) const {
    return Grid(Impl()).rowHeight;
}

void TStringGrid::SetEditing(bool editing) {
    Grid(Impl()).editingOn = editing;
}

void TStringGrid::SetRangeSelect(bool rangeSelect) {
    // Applies to later moves; a range selected already stays.
    Grid(Impl()).rangeSelect = rangeSelect;
}

void TStringGrid::SetScrollBars(TScrollStyle scrollBars) {
    // Any style other than Both means no bars at all, even when the cells do not fit.
    Grid(Impl()).scrollBars = scrollBars == TScrollStyle::Both;
    Grid(Impl()).SizesChanged();
}

// Not read by the grid's accessibility object yet: the cells are named by their own texts alone.
void TStringGrid::SetHeads(const TStringGrid*, const TStringGrid*) {}

void TStringGrid::SetTabStop(bool tabStop) {
    Grid(Impl()).tabStop = tabStop;
}

TGridRect TStringGrid::Selection() const {
    return Grid(Impl()).Selected();
}

void TStringGrid::SetSelection(const TGridRect& selection) {
    Grid(Impl()).Select(selection);
}

} // namespace platform
