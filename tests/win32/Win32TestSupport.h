// What the tests of the Win32 windows share: the message pump they wait in, the answerer of the
// modal boxes a test provokes, and the input a user would give, as the messages it makes.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_win32 {

std::wstring Wide(const std::string& text);
std::string Utf8(const std::wstring& text);
std::string WindowText(HWND window);

// Handles messages until `done` holds or five seconds have passed; false on the time-out.
bool PumpUntil(const std::function<bool()>& done);
// Handles every pending message.
void Pump();

struct SeenBox {
    std::string caption;
    std::string text; // a message box's text, or the prompt of a dialog
    std::vector<std::string> buttons;
    bool othersDisabled; // no other window of the program took input while it was open
};

// Answers every dialog box of this thread (message boxes, the count dialog, the About box) as
// it opens: `answer` runs while it is open, then, unless it closed the box itself, OK is pressed.
// With `pressOk` off the answer alone leaves the box; one still open a second later is
// cancelled and counted in `stuck`.
class BoxAnswerer {
public:
    BoxAnswerer();
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;
    ~BoxAnswerer();

    std::vector<SeenBox> boxes;
    std::function<void(HWND box)> answer;
    bool pressOk = true;
    std::vector<std::size_t> stuck; // indexes into `boxes`

private:
    static void CALLBACK Poll(HWND, UINT, UINT_PTR, DWORD);
    void Look();

    UINT_PTR timer_;
    std::vector<HWND> answered_;
    std::vector<ULONGLONG> answeredAt_;
};

// The count dialog's edit field and buttons, as a user would use them.
void TypeIntoDialog(HWND dialog, const std::string& text);
void PressDialogButton(HWND dialog, int id);

// Mouse messages to a control at a point of its client area.
void MouseDown(HWND window, int x, int y, UINT message = WM_LBUTTONDOWN);
void MouseUp(HWND window, int x, int y, UINT message = WM_LBUTTONUP);
void Click(HWND window, int x, int y);
// A key through the message queue, as typed: down, the character it makes, up.
void PostKey(HWND window, WPARAM key);
void PostChars(HWND window, const std::string& text);
// Shift, Ctrl or Alt held or released, as the thread's keyboard state tells the controls.
void HoldKey(int key, bool held);

// The colour of a pixel of a window's client area, as drawn on the screen.
COLORREF PixelAt(HWND window, int x, int y);

// The process's GDI objects and USER objects (windows, menus, icons...) as the system counts
// them (GetGuiResources). Wine does not count them: there the GDI objects are the live
// handles of its handle table, and the USER objects the thread's windows and the live menus.
struct GuiObjects {
    unsigned long gdi = 0;
    unsigned long user = 0;
    bool operator==(const GuiObjects& other) const {
        return gdi == other.gdi && user == other.user;
    }
};
GuiObjects CountGuiObjects();

} // namespace testing_win32
