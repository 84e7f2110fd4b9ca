// What a contract test does and reads as a user, or a screen reader, would: through one
// implementation's window system, never through the vocabulary's own calls. Each
// implementation has one driver; the contract tests name nothing else of it.
#pragma once

#include "platform/Control.h"
#include "platform/Form.h"
#include "platform/Menu.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace contract {

enum class Button { Left, Right, Middle };
enum class Key { Enter, Escape, Tab, Space, Left, Right, Up, Down, Home, End, F2, C, V };
enum class Held { None, Shift, Control, Alt };

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ScrollBars {
    bool horizontal = false;
    bool vertical = false;
    bool operator==(const ScrollBars& other) const {
        return horizontal == other.horizontal && vertical == other.vertical;
    }
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb& other) const {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

enum class Role { PushButton, EditableText, Other };

struct Accessible {
    std::string name;
    Role role = Role::Other;
    std::string value;
};

// A message box or dialog as it opened.
struct SeenBox {
    std::string caption;
    std::string text; // a message box's text, or a dialog's prompt
    std::vector<std::string> buttons;
    std::string selected;       // the dialog's selected text as it opened
    bool othersBlocked = false; // no other window of the program took input while it was open
    bool leftAsAnswered = true; // false when it stayed open and had to be closed otherwise
};

// How a box or dialog is left: the edit field's text typed over first, unless `keep`.
struct Answer {
    enum class Leave { Ok, Cancel, Enter, Escape, TitleBar };
    Leave leave = Leave::Ok;
    std::string typed;
    bool keep = true;
};

class Driver {
public:
    virtual ~Driver() = default;

    // The mouse at a point of the control, in its own coordinates.
    virtual void Press(const platform::TControl& control, int x, int y, Button button) = 0;
    virtual void Release(const platform::TControl& control, int x, int y, Button button) = 0;
    // The mouse moved there with the left button held.
    virtual void Drag(const platform::TControl& control, int x, int y) = 0;
    // Two clicks quickly, which the window system takes as a double click.
    virtual void DoubleClick(const platform::TControl& control, int x, int y, Button button) = 0;
    // A left click as the user's mouse gives it: through the window system to whatever window
    // is at that point of the screen, one that a box blocks too.
    virtual void ClickOnScreen(const platform::TControl& control, int x, int y) = 0;
    // A key typed to the control with the focus, with a modifier held.
    virtual void Type(Key key, Held held = Held::None) = 0;
    // Text typed a character at a time to whatever has the focus when each one comes.
    virtual void TypeText(const std::string& text) = 0;
    // The system's clipboard text, as another program writes and reads it.
    virtual void SetClipboard(const std::string& text) = 0;
    virtual std::string Clipboard() = 0;
    // The mouse taken off the control until no tooltip shows, then rested at a point of it with
    // no button held: the tooltip's text once one shows there, "" when none does within two
    // seconds.
    virtual std::string TooltipAt(const platform::TControl& control, int x, int y) = 0;

    // Runs `action`, answering every box and dialog it opens as it opens, in turn by
    // `answers` (OK once they are used up); what each one showed. `seen` runs for each box
    // while it is still open.
    virtual std::vector<SeenBox>
    Answering(const std::function<void()>& action, std::deque<Answer> answers = {},
              const std::function<void(const SeenBox&)>& seen = {}) = 0;

    // The window as the window system has it.
    virtual bool OnScreen(const platform::TForm& form) = 0;
    virtual bool IsActive(const platform::TForm& form) = 0;
    // The whole window, frame included, and the desktop's work area, in screen pixels.
    virtual Bounds Frame(const platform::TForm& form) = 0;
    virtual Bounds WorkArea() = 0;
    virtual Bounds ClientArea(const platform::TForm& form) = 0;
    // Where the user drags the window: the frame's top-left corner.
    virtual void MoveFrameTo(const platform::TForm& form, int x, int y) = 0;
    virtual void CloseFromTitleBar(const platform::TForm& form) = 0;
    virtual void SetMinimised(const platform::TForm& form, bool minimised) = 0;
    virtual bool IsMinimised(const platform::TForm& form) = 0;
    // The open box is the active window, with the keyboard focus in it.
    virtual bool BoxInFront() = 0;

    // A grid's scroll bars as shown, and whether a cell is wholly inside its view now.
    virtual ScrollBars ScrollBarsOf(const platform::TControl& grid) = 0;
    virtual bool CellInView(const platform::TControl& grid, int column, int row) = 0;

    // The colour of a pixel of the form's client area, as drawn.
    virtual Rgb PixelAt(const platform::TForm& form, int x, int y) = 0;
    virtual Accessible AccessibleOf(const platform::TControl& control) = 0;
    // What a screen reader's default action does to the control.
    virtual void DoDefaultAction(const platform::TControl& control) = 0;
    // The menu bar's items and, after each, its sub-items, as the window shows their captions.
    virtual std::vector<std::string> MenuTexts(const platform::TForm& form) = 0;

    // Handles pending messages; waits, handling them, until `done` (false after five seconds).
    virtual void Pump() = 0;
    virtual bool PumpUntil(const std::function<bool()>& done) = 0;
};

// The driver of the implementation this test program is built with.
Driver& TheDriver();

} // namespace contract
