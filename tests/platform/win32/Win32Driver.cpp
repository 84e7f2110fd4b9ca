// The contract's driver on the Win32 layer: the messages a user's mouse and keys make, the boxes
// found among the thread's windows, what MSAA tells a screen reader.
#include "../Driver.h"
#include "Win32ApplicationImpl.h"
#include "Win32FormImpl.h"
#include "Win32TestSupport.h"
#include "platform/Application.h"
#include "platform/StringGrid.h"

#include <commctrl.h>
#include <cstring>
#include <oleacc.h>

#include <utility>

using namespace testing_win32;

namespace contract {

namespace {

HWND WindowOf(const platform::TForm& form) {
    return Win32Impl(form).Window();
}

HWND WindowOf(const platform::TControl& control) {
    return control.Impl().Window();
}

// A double click wins over `press`, so Message(Button::Left, true, true) is WM_LBUTTONDBLCLK, not
// WM_LBUTTONDOWN. Left leaves the switch, so the last line serves it and gives every path a value.
UINT Message(Button button, bool press, bool doubleClick = false) {
    switch (button) {
    case Button::Right:
        return doubleClick ? WM_RBUTTONDBLCLK : press ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case Button::Middle:
        return doubleClick ? WM_MBUTTONDBLCLK : press ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    case Button::Left:
        break;
    }
    return doubleClick ? WM_LBUTTONDBLCLK : press ? WM_LBUTTONDOWN : WM_LBUTTONUP;
}

// The pointer put there as the user's mouse moves it, the window under it told at once.
void RestMouse(HWND window, int x, int y) {
    // The point changes its frame twice: from `window`'s client area to the screen for
    // SetCursorPos, then to the client area of the window actually hit, because WM_MOUSEMOVE
    // carries coordinates relative to its receiver.
    POINT at{x, y};
    ClientToScreen(window, &at);
    SetCursorPos(at.x, at.y);
    HWND under = WindowFromPoint(at);
    // No window may lie at the point; the move is then told to `window` itself, with coordinates
    // that may be negative.
    if (under == nullptr) {
        under = window;
    }
    ScreenToClient(under, &at);
    PostMessageW(under, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    Pump();
}

// The tooltip window of this thread on the screen now, if any.
HWND ShownTooltip() {
    HWND shown = nullptr;
    // The lambda captures nothing, as a Windows callback must, so the address of `shown` travels
    // through the LPARAM. Returning FALSE ends the enumeration at the first match; with no match
    // `shown` stays null.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            wchar_t name[32] = {};
            GetClassNameW(window, name, 32);
            // Visibility is part of the test because a tooltip control exists as a hidden window
            // while it has nothing to show.
            if (IsWindowVisible(window) && std::wstring(name) == TOOLTIPS_CLASSW) {
                *reinterpret_cast<HWND*>(found) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown;
}

int FirstShown(HWND window, int bar) {
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    // Without the bar's style bit the grid is taken as not scrolled in that direction, and its
    // first cell is number 0.
    if ((style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) == 0) {
        return 0;
    }
    SCROLLINFO info{};
    // GetScrollInfo needs the structure's size filled in beforehand, and fMask limits the answer
    // to the position.
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    GetScrollInfo(window, bar, &info);
    return info.nPos;
}

// Takes a plain function pointer, so only lambdas without captures fit. The condition is tested
// before the first wait, so one that already holds returns true at once; false means the time ran
// out.
bool WaitTwoSeconds(bool (*done)()) {
    const ULONGLONG end = GetTickCount64() + 2000;
    while (!done()) {
        if (GetTickCount64() > end) {
            return false;
        }
        // With no handles to wait for, this sleeps until a message arrives or 10 ms pass. The loop
        // thus does not spin, and pumping afterwards lets the timers that show and hide tooltips
        // run.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        Pump();
    }
    return true;
}

WPARAM VirtualKey(Key key) {
    switch (key) {
    case Key::Enter:
        return VK_RETURN;
    case Key::Escape:
        return VK_ESCAPE;
    case Key::Tab:
        return VK_TAB;
    case Key::Left:
        return VK_LEFT;
    case Key::Right:
        return VK_RIGHT;
    case Key::Up:
        return VK_UP;
    case Key::Down:
        return VK_DOWN;
    case Key::Home:
        return VK_HOME;
    case Key::End:
        return VK_END;
    case Key::F2:
        return VK_F2;
    case Key::C:
        // A letter key's virtual key code is its upper case character, whatever the Shift state; a
        // lower case 'c' would name another key.
        return 'C';
    case Key::V:
        return 'V';
    case Key::Space:
        break;
    }
    return VK_SPACE;
}

// The result 0 means no modifier, which Type tests before it holds or releases anything.
int HeldKey(Held held) {
    switch (held) {
    case Held::Shift:
        return VK_SHIFT;
    case Held::Control:
        return VK_CONTROL;
    case Held::Alt:
        return VK_MENU;
    case Held::None:
        break;
    }
    return 0;
}

// What the system shows of a menu caption: "&&" is one ampersand, a lone one marks the next
// letter and is not shown.
std::string Shown(const std::wstring& caption) {
    std::wstring shown;
    for (std::size_t at = 0; at < caption.size(); ++at) {
        // Skipping the ampersand and then appending what follows serves both cases: "Cut &&
        // &Paste" becomes "Cut & Paste". An ampersand at the very end has nothing to mark and is
        // kept.
        if (caption[at] == L'&' && at + 1 < caption.size()) {
            ++at;
        }
        shown += caption[at];
    }
    return Utf8(shown);
}

// Holds up to 255 characters and the terminator; a longer caption is cut. The buffer starts
// zeroed, so an item without text, such as a separator, gives an empty string.
std::wstring MenuString(HMENU menu, UINT position) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, position, text, 256, MF_BYPOSITION);
    return text;
}

// Owns one COM reference to the window's accessible object for the length of a scope. Keep it as a
// local, as both callers do: a copy would release the same reference again. `object` stays null if
// the window gives none, so test it before use.
struct Msaa {
    IAccessible* object = nullptr;
    VARIANT self{};
    explicit Msaa(HWND window) {
        AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&object));
        // MSAA addresses an object and its simple children through one interface; CHILDID_SELF in
        // a VT_I4 variant asks about the object itself.
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
    }
    ~Msaa() {
        if (object != nullptr) {
            object->Release();
        }
    }
    // `get` is a pointer to one of the interface's text getters, so name and value share the same
    // handling. Only S_OK counts: a getter may answer S_FALSE, which is a success code, when there
    // is no text.
    std::string Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
        BSTR text = nullptr;
        if (object == nullptr || (object->*get)(self, &text) != S_OK || text == nullptr) {
            return {};
        }
        std::string utf8 = Utf8(text);
        // The getter hands the string over to the caller, so it is freed here, after the
        // conversion has copied it.
        SysFreeString(text);
        return utf8;
    }
};

// Mouse input takes two routes: Press, Release, Drag and DoubleClick address the control's window
// directly, while ClickOnScreen goes through the system's own routing. Most actions end with a
// Pump, so that what they posted is handled before the test looks at the result.
class Win32Driver : public Driver {
public:
    void Press(const platform::TControl& control, int x, int y, Button button) override {
        MouseDown(WindowOf(control), x, y, Message(button, true));
        Pump();
    }
    void Release(const platform::TControl& control, int x, int y, Button button) override {
        MouseUp(WindowOf(control), x, y, Message(button, false));
        Pump();
    }
    void Drag(const platform::TControl& control, int x, int y) override {
        // MK_LBUTTON tells the control that the left button is down during the move; without it
        // this would be plain hovering.
        SendMessageW(WindowOf(control), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        Pump();
    }
    // Follows the order in which Windows reports a double click: down, up, double click, up. The
    // double click message stands in place of the second down.
    void DoubleClick(const platform::TControl& control, int x, int y, Button button) override {
        Press(control, x, y, button);
        Release(control, x, y, button);
        MouseDown(WindowOf(control), x, y, Message(button, true, true));
        Release(control, x, y, button);
    }
    // Input the system routes as a user's mouse: to the window under the pointer, whose
    // disabled state the system itself keeps.
    void ClickOnScreen(const platform::TControl& control, int x, int y) override {
        POINT at{x, y};
        ClientToScreen(WindowOf(control), &at);
        // The pointer must be in place first: the two inputs below carry no position and act
        // wherever the pointer is. Sending both in one call keeps other input from coming between
        // down and up.
        SetCursorPos(at.x, at.y);
        INPUT clicks[2] = {};
        clicks[0].type = clicks[1].type = INPUT_MOUSE;
        clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, clicks, sizeof(INPUT));
        Pump();
    }
    void Type(Key key, Held held) override {
        const int modifier = HeldKey(held);
        if (modifier != 0) {
            HoldKey(modifier, true);
        }
        PostKey(GetFocus(), VirtualKey(key));
        if (modifier != 0) {
            HoldKey(modifier, false);
        }
    }
    // A character at a time to the window with the focus then: the first may open an editor.
    void TypeText(const std::string& text) override {
        for (const wchar_t character : Wide(text)) {
            // One message per UTF-16 unit, so a character outside the basic plane goes as two.
            PostMessageW(GetFocus(), WM_CHAR, character, 1);
            Pump();
        }
    }

    void SetClipboard(const std::string& text) override {
        const std::wstring wide = Wide(text);
        if (!OpenClipboard(nullptr)) {
            return;
        }
        EmptyClipboard();
        // CF_UNICODETEXT ends with a null character, which must be counted: "ab" takes (2 + 1) * 2
        // = 6 bytes.
        const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
        HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
        std::memcpy(GlobalLock(data), wide.c_str(), bytes);
        GlobalUnlock(data);
        // The clipboard wants movable memory, and the system owns the block once it has accepted
        // it, so it is not freed here.
        SetClipboardData(CF_UNICODETEXT, data);
        CloseClipboard();
    }
    std::string Clipboard() override {
        std::wstring text;
        if (OpenClipboard(nullptr)) {
            if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
                // The handle belongs to the clipboard: the text is copied while the clipboard is
                // open, and the handle is unlocked but not freed.
                text = static_cast<const wchar_t*>(GlobalLock(data));
                GlobalUnlock(data);
            }
            CloseClipboard();
        }
        return Utf8(text);
    }

    ScrollBars ScrollBarsOf(const platform::TControl& grid) override {
        const LONG_PTR style = GetWindowLongPtrW(WindowOf(grid), GWL_STYLE);
        return {(style & WS_HSCROLL) != 0, (style & WS_VSCROLL) != 0};
    }
    // The grid scrolls by whole cells: a bar's position is the first column or row shown.
    bool CellInView(const platform::TControl& grid, int column, int row) override {
        const HWND window = WindowOf(grid);
        // The cast is not checked at run time, so the control passed in must be a TStringGrid.
        const auto& cells = static_cast<const platform::TStringGrid&>(grid);
        RECT view{};
        GetClientRect(window, &view);
        // All columns are taken to be as wide as column 0, plus one pixel between cells, and rows
        // likewise. With width 64 and column 2 shown first, column 4 starts at 2 * 65 = 130 and
        // needs a view at least 194 wide; column 1 gives -65 and is out of view.
        const int left = (column - FirstShown(window, SB_HORZ)) * (cells.ColWidths(0) + 1);
        const int top = (row - FirstShown(window, SB_VERT)) * (cells.RowHeights(0) + 1);
        return left >= 0 && top >= 0 && left + cells.ColWidths(0) <= view.right &&
               top + cells.RowHeights(0) <= view.bottom;
    }
    std::string TooltipAt(const platform::TControl& control, int x, int y) override {
        const HWND window = WindowOf(control);
        // The pointer first rests outside the control and an earlier tooltip is given time to go;
        // otherwise the second wait could end at once with the old text. If none appears in time,
        // the result is empty.
        RestMouse(window, -5, -5);
        WaitTwoSeconds([] { return ShownTooltip() == nullptr; });
        RestMouse(window, x, y);
        return WaitTwoSeconds([] { return ShownTooltip() != nullptr; }) ? WindowText(ShownTooltip())
                                                                        : std::string();
    }

    std::vector<SeenBox> Answering(const std::function<void()>& action, std::deque<Answer> answers,
                                   const std::function<void(const SeenBox&)>& seen) override {
        std::vector<SeenBox> boxes;
        BoxAnswerer answerer;
        answerer.pressOk = false;
        // Set before `action` runs, since the action may not return until its box is closed. The
        // lambda refers to locals of this method, all of which outlive that call.
        answerer.answer = [&](HWND box) {
            const testing_win32::SeenBox& found = answerer.boxes.back();
            // Copies the support code's record into the contract's type of the same name, hence
            // the qualified name above. The selection starts empty and is filled in only for a box
            // with an edit field.
            SeenBox box2{found.caption, found.text, found.buttons, {}, found.othersDisabled};
            HWND edit = FindWindowExW(box, nullptr, L"Edit", nullptr);
            if (edit != nullptr) {
                DWORD from = 0;
                DWORD to = 0;
                SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                             reinterpret_cast<LPARAM>(&to));
                // The selection's ends count UTF-16 units, so the text is widened before it is
                // cut: from 2 to 5 gives three units starting at index 2.
                box2.selected = Utf8(Wide(WindowText(edit)).substr(from, to - from));
            }
            boxes.push_back(box2);
            if (seen) {
                seen(box2);
            }
            // When the test gave fewer answers than boxes appear, the remaining boxes get a
            // default Answer.
            const Answer answer = answers.empty() ? Answer{} : answers.front();
            if (!answers.empty()) {
                answers.pop_front();
            }
            // An empty `typed` becomes one backspace, which deletes the selected text; `keep`
            // leaves the field untouched. The characters are posted before the Enter or Escape key
            // below, so they stand ahead of it in the queue.
            if (edit != nullptr && !answer.keep) {
                // Typed over the selection, as keys the edit field takes one by one.
                for (wchar_t c :
                     answer.typed.empty() ? std::wstring(1, L'\b') : Wide(answer.typed)) {
                    PostMessageW(edit, WM_CHAR, c, 1);
                }
            }
            switch (answer.leave) {
            case Answer::Leave::Ok:
                PressDialogButton(box, IDOK);
                break;
            case Answer::Leave::Cancel:
                PressDialogButton(box, IDCANCEL);
                break;
            case Answer::Leave::TitleBar:
                PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
                break;
            case Answer::Leave::Enter:
            case Answer::Leave::Escape: {
                // Through the box's own loop, as typed into the control that has the focus.
                const WPARAM key = answer.leave == Answer::Leave::Enter ? VK_RETURN : VK_ESCAPE;
                PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
                PostMessageW(GetFocus(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
                break;
            }
            }
        };
        action();
        // The indexes match because the callback adds exactly one entry to `boxes` for each box it
        // handles.
        for (std::size_t index : answerer.stuck) {
            boxes[index].leftAsAnswered = false;
        }
        return boxes;
    }

    bool OnScreen(const platform::TForm& form) override {
        return IsWindowVisible(WindowOf(form)) != FALSE;
    }
    bool IsActive(const platform::TForm& form) override {
        return GetActiveWindow() == WindowOf(form);
    }
    Bounds Frame(const platform::TForm& form) override {
        RECT frame;
        GetWindowRect(WindowOf(form), &frame);
        return {frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top};
    }
    Bounds WorkArea() override {
        RECT area;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        return {area.left, area.top, area.right - area.left, area.bottom - area.top};
    }
    Bounds ClientArea(const platform::TForm& form) override {
        RECT client;
        GetClientRect(WindowOf(form), &client);
        // A client rectangle starts at 0, 0, so its right and bottom are already the width and
        // height.
        return {0, 0, client.right, client.bottom};
    }
    void MoveFrameTo(const platform::TForm& form, int x, int y) override {
        // The flags make the call ignore the zero size and the null window order; only the
        // position changes.
        SetWindowPos(WindowOf(form), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    void CloseFromTitleBar(const platform::TForm& form) override {
        SendMessageW(WindowOf(form), WM_SYSCOMMAND, SC_CLOSE, 0);
        Pump();
    }
    // The main window's minimise takes the program to its taskbar button, and the button
    // restores it.
    void SetMinimised(const platform::TForm& form, bool minimised) override {
        HWND program = Win32Impl(*platform::Application).Window();
        if (minimised) {
            // Minimising always goes through the form, but restoring depends on which window
            // became an icon: the application's window if it is one, otherwise the form's own.
            SendMessageW(WindowOf(form), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        } else if (IsIconic(program)) {
            ShowWindow(program, SW_RESTORE);
        } else {
            ShowWindow(WindowOf(form), SW_RESTORE);
        }
        PumpUntil([this, &form, minimised] { return IsMinimised(form) == minimised; });
    }
    bool BoxInFront() override {
        HWND active = GetActiveWindow();
        HWND focus = GetFocus();
        // A box is recognised by elimination: the active window is neither one of the forms nor
        // the application's window. The focus is compared with the window itself too, because
        // IsChild is false for a window and itself.
        return active != nullptr && platform::Win32FormImpl::From(active) == nullptr &&
               active != Win32Impl(*platform::Application).Window() && IsWindowVisible(active) &&
               (focus == active || IsChild(active, focus));
    }
    bool IsMinimised(const platform::TForm& form) override {
        // A minimised application window counts for every form, even one whose own window is not
        // an icon.
        return IsIconic(WindowOf(form)) || IsIconic(Win32Impl(*platform::Application).Window());
    }

    Rgb PixelAt(const platform::TForm& form, int x, int y) override {
        // The qualified name reaches the support function; unqualified, it would find this method.
        // A COLORREF keeps red in its lowest byte, so 0x000080FF gives red 255, green 128, blue 0.
        const COLORREF colour = testing_win32::PixelAt(WindowOf(form), x, y);
        return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    }
    Accessible AccessibleOf(const platform::TControl& control) override {
        Msaa msaa(WindowOf(control));
        Accessible seen;
        VARIANT role{};
        if (msaa.object != nullptr && msaa.object->get_accRole(msaa.self, &role) == S_OK) {
            seen.role = role.lVal == ROLE_SYSTEM_PUSHBUTTON ? Role::PushButton
                        : role.lVal == ROLE_SYSTEM_TEXT     ? Role::EditableText
                                                            : Role::Other;
        }
        seen.name = msaa.Text(&IAccessible::get_accName);
        seen.value = msaa.Text(&IAccessible::get_accValue);
        return seen;
    }
    void DoDefaultAction(const platform::TControl& control) override {
        Msaa msaa(WindowOf(control));
        if (msaa.object != nullptr) {
            msaa.object->accDoDefaultAction(msaa.self);
        }
        Pump();
    }
    std::vector<std::string> MenuTexts(const platform::TForm& form) override {
        std::vector<std::string> texts;
        HMENU bar = GetMenu(WindowOf(form));
        // Each top caption is followed by its own items, one level deep: a File menu with Open and
        // Exit, then Help, gives File, Open, Exit, Help. A form without a menu gives an empty
        // list, since the count for a null menu is -1.
        for (int item = 0; item < GetMenuItemCount(bar); ++item) {
            texts.push_back(Shown(MenuString(bar, static_cast<UINT>(item))));
            HMENU sub = GetSubMenu(bar, item);
            for (int subItem = 0; sub != nullptr && subItem < GetMenuItemCount(sub); ++subItem) {
                texts.push_back(Shown(MenuString(sub, static_cast<UINT>(subItem))));
            }
        }
        return texts;
    }

    // Qualified for the same reason as in PixelAt; here the bare name would call itself without
    // end.
    void Pump() override { testing_win32::Pump(); }
    bool PumpUntil(const std::function<bool()>& done) override {
        return testing_win32::PumpUntil(done);
    }
};

} // namespace

Driver& TheDriver() {
    // Built at the first call and shared by all later ones, so callers must not delete it.
    static Win32Driver driver;
    return driver;
}

} // namespace contract
