/*
 * Drives real windows from the thread that owns them: mouse and key messages are sent or posted,
 * the application's loop is pumped, and text, pixels and handle counts are read back. A modal
 * dialog holds the test in its own loop, but a thread timer still fires there and Poll reaches the
 * live BoxAnswerer through activeAnswerer. Look then records each new dialog, passes it to the
 * answer callback and may cancel it if it stays open. Pumping needs platform::Application to
 * exist. Text is UTF-8 for the tests and UTF-16 for the system.
 */
#include "Win32TestSupport.h"

#include "platform/Application.h"

#include <algorithm>

namespace testing_win32 {

namespace {

// The timer callback gets no pointer of ours, so it finds its object here. Only one answerer may
// live at a time: a second would take over the ticks, and its end would leave the first without
// any.
BoxAnswerer* activeAnswerer = nullptr;

BOOL CALLBACK CollectDialogs(HWND window, LPARAM list) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    // The system's class for dialog boxes. One not yet visible is passed over and picked up by a
    // later tick.
    if (std::wstring(name) == L"#32770" && IsWindowVisible(window)) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    }
    return TRUE;
}

BOOL CALLBACK AnyOtherEnabled(HWND window, LPARAM box) {
    if (window != reinterpret_cast<HWND>(box) && IsWindowVisible(window) &&
        IsWindowEnabled(window)) {
        RECT area;
        GetWindowRect(window, &area);
        // The application window has no size: it is no window a user could reach.
        if (area.right > area.left) {
            // Stopping here makes EnumThreadWindows return FALSE, which Look reads as another
            // window still being within the user's reach.
            return FALSE;
        }
    }
    return TRUE;
}

struct BoxContents {
    std::string text;
    std::vector<std::string> buttons;
};

// The first static control with text supplies the message; one without text, such as an icon, is
// passed over. Buttons are kept in the order of enumeration.
BOOL CALLBACK ReadChild(HWND child, LPARAM contents) {
    auto& box = *reinterpret_cast<BoxContents*>(contents);
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    const std::wstring kind = name;
    if (kind == L"Button") {
        box.buttons.push_back(WindowText(child));
    } else if (kind == L"Static" && !WindowText(child).empty() && box.text.empty()) {
        box.text = WindowText(child);
    }
    return TRUE;
}

} // namespace

std::wstring Wide(const std::string& text) {
    // The first call measures, the second fills. The explicit size leaves out the terminator, and
    // an empty text gives length 0 and an empty result. Utf8 goes the other way alike.
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

std::string WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    // The reported length can exceed the real one, so the text is cut to what was copied, which
    // also drops the terminator's place.
    text.resize(static_cast<std::size_t>(copied));
    return Utf8(text);
}

// Through the application, so the program's own keys (Tab, Enter) work as in its loop.
void Pump() {
    platform::Application->ProcessMessages();
}

void HoldKey(int key, bool held) {
    BYTE keys[256];
    GetKeyboardState(keys);
    // The high bit marks a key as down. The whole table is read and written back so that other
    // keys keep their state.
    keys[key] = held ? 0x80 : 0;
    SetKeyboardState(keys);
}

bool PumpUntil(const std::function<bool()>& done) {
    const ULONGLONG end = GetTickCount64() + 5000;
    while (!done()) {
        if (GetTickCount64() > end) {
            return false;
        }
        // Sleeps until input comes, but for 10 ms at most, so a condition that changes without a
        // message is noticed too.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        Pump();
    }
    return true;
}

// Without a window the system picks the timer's id, which is kept for KillTimer.
BoxAnswerer::BoxAnswerer() : timer_(SetTimer(nullptr, 0, 10, &BoxAnswerer::Poll)) {
    activeAnswerer = this;
}

BoxAnswerer::~BoxAnswerer() {
    KillTimer(nullptr, timer_);
    activeAnswerer = nullptr;
}

void CALLBACK BoxAnswerer::Poll(HWND, UINT, UINT_PTR, DWORD) {
    // A tick already in the queue can outlive KillTimer and arrive when no answerer is left.
    if (activeAnswerer != nullptr) {
        activeAnswerer->Look();
    }
}

void BoxAnswerer::Look() {
    std::vector<HWND> dialogs;
    EnumThreadWindows(GetCurrentThreadId(), CollectDialogs, reinterpret_cast<LPARAM>(&dialogs));
    for (HWND box : dialogs) {
        const auto known = std::find(answered_.begin(), answered_.end(), box);
        if (known != answered_.end()) {
            const auto index = static_cast<std::size_t>(known - answered_.begin());
            // A box answered at tick 5000 counts as stuck once the clock passes 6000. Zero marks
            // it as reported, so it enters the list once; the cancel lets its modal loop end.
            if (!pressOk && answeredAt_[index] != 0 &&
                GetTickCount64() > answeredAt_[index] + 1000) {
                answeredAt_[index] = 0;
                stuck.push_back(index);
                PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
            }
            continue;
        }
        // Noted before the callback runs: if that pumps messages, a nested tick must find the box
        // known and not answer it twice.
        answered_.push_back(box);
        answeredAt_.push_back(GetTickCount64());
        BoxContents contents;
        EnumChildWindows(box, ReadChild, reinterpret_cast<LPARAM>(&contents));
        const bool othersDisabled = EnumThreadWindows(GetCurrentThreadId(), AnyOtherEnabled,
                                                      reinterpret_cast<LPARAM>(box)) != FALSE;
        boxes.push_back({WindowText(box), contents.text, contents.buttons, othersDisabled});
        if (answer) {
            answer(box);
        }
        // The callback may have closed the box already.
        if (pressOk && IsWindow(box)) {
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
    }
}

void TypeIntoDialog(HWND dialog, const std::string& text) {
    // Replaces the field's whole text at once, whatever is selected.
    HWND edit = FindWindowExW(dialog, nullptr, L"Edit", nullptr);
    SetWindowTextW(edit, Wide(text).c_str());
}

void PressDialogButton(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0);
}

void MouseDown(HWND window, int x, int y, UINT message) {
    // Sent, so the handler has finished on return; if it opens a modal box, that is only after the
    // box closes.
    SendMessageW(window, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
}

void MouseUp(HWND window, int x, int y, UINT message) {
    SendMessageW(window, message, 0, MAKELPARAM(x, y));
}

void Click(HWND window, int x, int y) {
    MouseDown(window, x, y);
    MouseUp(window, x, y);
}

void PostKey(HWND window, WPARAM key) {
    // Posted, because a key sent straight to the window would bypass the application's loop and
    // its key handling.
    PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    Pump();
}

void PostChars(HWND window, const std::string& text) {
    for (wchar_t c : Wide(text)) {
        PostMessageW(window, WM_CHAR, c, 1);
    }
    Pump();
}

COLORREF PixelAt(HWND window, int x, int y) {
    // Paints what is still pending, or the pixel could show the old content.
    UpdateWindow(window);
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

namespace {

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<unsigned long*>(count);
    return TRUE;
}

} // namespace

GuiObjects CountGuiObjects() {
    // A count of zero is ambiguous; clearing the error first lets the check below tell an honest
    // zero from a call that is not implemented.
    SetLastError(0);
    GuiObjects objects{GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
                       GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)};
    if (objects.gdi != 0 || GetLastError() != ERROR_CALL_NOT_IMPLEMENTED) {
        return objects;
    }
    // Wine takes a handle by its table index alone when its upper half is zero.
    for (ULONG_PTR index = 1; index <= 0xFFFF; ++index) {
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) {
            ++objects.gdi;
        }
        if (IsMenu(reinterpret_cast<HMENU>(index))) {
            ++objects.user;
        }
    }
    // EnumThreadWindows visits the top-level windows, EnumChildWindows all that lie in them.
    unsigned long windows = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM count) {
            // Counts the top-level window itself, then its descendants into the same counter: a
            // form with three controls adds 4.
            ++*reinterpret_cast<unsigned long*>(count);
            EnumChildWindows(window, CountWindow, count);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    objects.user += windows;
    return objects;
}

} // namespace testing_win32
