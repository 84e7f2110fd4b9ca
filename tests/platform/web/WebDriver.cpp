// The contract's driver on the web layer: the page's elements read where the browser lays them
// out, the mouse and keys given as a user gives them (trusted input from the browser's side,
// through the test runner, tests/web/contract.js), the boxes found as the page's open modal box,
// what the browser's accessibility tree tells a screen reader.
#include "../Driver.h"
#include "Page.h"
#include "WebFormImpl.h"
#include "WebImpl.h"
#include "platform/Application.h"

#include <emscripten.h>

#include <cstdlib>
#include <sstream>
#include <utility>

// The bodies are JavaScript, which the formatter would break.
// clang-format off
// The one wait of the driver: the runner's answer to a request for input or for what the browser
// knows (it suspends, so the link names it among ASYNCIFY_IMPORTS).
EM_JS(char*, lp_driver_act, (const char* request), {
    return Asyncify.handleAsync(async function() {
        var answer = await window.lpDriver(UTF8ToString(request));
        return LP.cstr(answer === undefined || answer === null ? "" : String(answer));
    });
});

// A rectangle of the page, rounded to whole pixels: 0 the element itself, 1 a form's client
// area, 2 the desktop, 3 a form's caption, 4 its close button, 5 its minimise button, 6 its
// button in the task bar; `side` 0..3 for left, top, width, height.
EM_JS(int, lpd_rect, (int id, int part, int side), {
    var box = id ? LP.el(id) : null;
    var el = part === 0 ? box : part === 1 ? box.lpContainer : part === 2 ? LP.desktop()
        : part === 3 ? box.lpTitle : part === 4 ? box.querySelector('.close')
        : part === 5 ? box.querySelector('.minimise') : box.lpTask;
    if (!el) return -1;
    var r = el.getBoundingClientRect();
    return Math.round([r.left, r.top, r.width, r.height][side]);
});
// Whether the user can reach a title bar's button at its centre, or another window covers it;
// pressed through the page's own command when covered, as the window system's command would.
EM_JS(int, lpd_reachable, (int id, int part), {
    var box = LP.el(id);
    var button = box.querySelector(part === 4 ? '.close' : '.minimise');
    var r = button.getBoundingClientRect();
    return document.elementFromPoint(Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)) === button ? 1 : 0;
});
EM_JS(void, lpd_press_title_button, (int id, int part),
      { LP.el(id).querySelector(part === 4 ? '.close' : '.minimise').click(); });
EM_JS(int, lpd_client_side, (int id, int side),
      { var client = LP.el(id).lpContainer; return side === 0 ? client.clientWidth : client.clientHeight; });
EM_JS(int, lpd_on_screen, (int id), {
    var box = LP.el(id);
    return box.isConnected && (getComputedStyle(box).visibility !== 'hidden' || box.lpMinimised) ? 1 : 0;
});
// A scroll bar is shown where the grid lets its cells overflow and they do.
EM_JS(int, lpd_scroll_bars, (int id), {
    var el = LP.el(id);
    var scrolls = getComputedStyle(el).overflow !== 'hidden';
    return (scrolls && el.scrollWidth > el.clientWidth ? 1 : 0) |
        (scrolls && el.scrollHeight > el.clientHeight ? 2 : 0);
});
EM_JS(int, lpd_cell_in_view, (int id, int column, int row), {
    var el = LP.el(id);
    var view = el.getBoundingClientRect();
    var cell = el.lpRows[row][column].getBoundingClientRect();
    return cell.left >= view.left && cell.top >= view.top &&
        cell.right <= view.left + el.clientWidth && cell.bottom <= view.top + el.clientHeight ? 1 : 0;
});
// What a screen reader's default action comes to in the page: a click that no pointer made.
EM_JS(void, lpd_default_action, (int id), { LP.el(id).click(); });
EM_JS(char*, lpd_menu_texts, (int id), {
    var bar = LP.el(id).lpMenu;
    var texts = [];
    if (bar) bar.querySelectorAll('.menutop').forEach(function(top) {
        texts.push(top.firstChild.nodeValue);
        top.lpMenu.querySelectorAll('.menuitem').forEach(function(item) { texts.push(item.textContent); });
    });
    return LP.cstr(texts.join('\n'));
});

// The modal box open on top, as the page shows it.
EM_JS(int, lpd_open_box, (), {
    var top = LP.modals[LP.modals.length - 1];
    return top ? top.box.lpId : 0;
});
// The box open on top is the active form, above every other, with the focus in it.
EM_JS(int, lpd_box_in_front, (), {
    var top = LP.modals[LP.modals.length - 1];
    if (!top) return 0;
    var box = top.box;
    var above = Array.prototype.every.call(document.querySelectorAll('.form'), function(form) {
        return form === box || Number(form.style.zIndex) < Number(box.style.zIndex);
    });
    return above && box.classList.contains('active') && box.contains(document.activeElement) ? 1 : 0;
});
// 0 caption, 1 text (a message or a prompt), 2 buttons, 3 the edit field's selected text.
EM_JS(char*, lpd_box_text, (int id, int what), {
    var box = LP.el(id);
    var text = "";
    if (what === 0) text = box.lpTitle.textContent;
    else if (what === 1) {
        var shown = box.querySelector('.boxtext, .prompt, .aboutline');
        text = shown ? shown.textContent : "";
    } else if (what === 2) {
        text = Array.prototype.map.call(box.querySelectorAll('.boxbutton'),
                                        function(b) { return b.textContent; }).join('\n');
    } else if (box.lpEdit) {
        text = box.lpEdit.value.substring(box.lpEdit.selectionStart, box.lpEdit.selectionEnd);
    }
    return LP.cstr(text);
});
EM_JS(int, lpd_box_has_edit, (int id), { return LP.el(id).lpEdit ? 1 : 0; });
EM_JS(int, lpd_others_blocked, (int id), {
    var box = LP.el(id);
    return Array.prototype.every.call(document.querySelectorAll('.form'),
                                      function(form) { return form === box || form.inert; }) ? 1 : 0;
});
// The centre of the box's button with the caption, in the page.
EM_JS(int, lpd_box_button, (int id, const char* caption, int side), {
    var wanted = UTF8ToString(caption);
    var button = Array.prototype.find.call(LP.el(id).querySelectorAll('.boxbutton'),
                                           function(b) { return b.textContent === wanted; });
    if (!button) return -1;
    var r = button.getBoundingClientRect();
    return Math.round(side === 0 ? r.left + r.width / 2 : r.top + r.height / 2);
});
EM_JS(int, lpd_box_answered, (int id), { return LP.el(id).lpAnswer ? 1 : 0; });
// A box that stayed open after its answer is closed as rejected.
EM_JS(void, lpd_reject_box, (int id), { LP.answer(LP.el(id), 2); });
// clang-format on

namespace contract {

namespace {

std::string Taken(char* text) {
    std::string result(text);
    std::free(text);
    return result;
}

// The lines of a text, empty ones included; none in an empty text.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    if (text.empty()) {
        return lines;
    }
    std::size_t from = 0;
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
        lines.push_back(text.substr(from, end - from));
    }
    lines.push_back(text.substr(from));
    return lines;
}

const char* ButtonName(Button button) {
    switch (button) {
    case Button::Right:
        return "right";
    case Button::Middle:
        return "middle";
    case Button::Left:
        break;
    }
    return "left";
}

const char* KeyName(Key key) {
    switch (key) {
    case Key::Enter:
        return "Enter";
    case Key::Escape:
        return "Escape";
    case Key::Tab:
        return "Tab";
    case Key::Left:
        return "ArrowLeft";
    case Key::Right:
        return "ArrowRight";
    case Key::Up:
        return "ArrowUp";
    case Key::Down:
        return "ArrowDown";
    case Key::Home:
        return "Home";
    case Key::End:
        return "End";
    case Key::F2:
        return "F2";
    case Key::C:
        return "c";
    case Key::V:
        return "v";
    case Key::Space:
        break;
    }
    return "Space";
}

const char* HeldName(Held held) {
    switch (held) {
    case Held::Shift:
        return "Shift";
    case Held::Control:
        return "Control";
    case Held::Alt:
        return "Alt";
    case Held::None:
        break;
    }
    return "";
}

// A JSON string of a UTF-8 text.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\t' || c == '\n' || c == '\r') {
            quoted += c == '\t' ? "\\t" : c == '\n' ? "\\n" : "\\r";
            continue;
        }
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

struct Point {
    int x = 0;
    int y = 0;
};

enum Part {
    Element = 0,
    Client = 1,
    Desktop = 2,
    Caption = 3,
    CloseButton = 4,
    MinimiseButton = 5,
    TaskButton = 6
};

Bounds RectOf(int id, Part part) {
    return {lpd_rect(id, part, 0), lpd_rect(id, part, 1), lpd_rect(id, part, 2),
            lpd_rect(id, part, 3)};
}

Point Centre(const Bounds& bounds) {
    return {bounds.left + bounds.width / 2, bounds.top + bounds.height / 2};
}

int IdOf(const platform::TForm& form) {
    return platform::WebImpl(form).id;
}

// Requests to the runner, which gives the input through the browser and answers when the page
// has taken it.
std::string Act(const std::string& request) {
    return Taken(lp_driver_act(("{" + request + "}").c_str()));
}

std::string MouseAt(const char* action, Point at, const char* button) {
    return "\"act\":\"" + std::string(action) + "\",\"x\":" + std::to_string(at.x) +
           ",\"y\":" + std::to_string(at.y) + ",\"button\":\"" + button + "\"";
}

class WebDriver;

// Notes and answers the modal boxes as they open, from the boxes' own loops: a page timer's
// ticks reach it through the message queue, as the program's own timers do.
class Answerer : public platform::MessageTarget {
public:
    Answerer(WebDriver& driver, std::deque<Answer> answers,
             const std::function<void(const SeenBox&)>& seen)
        : driver_(driver), timer_(platform::page::CreateTimer(5)), answers_(std::move(answers)),
          seen_(seen) {
        platform::Listen(timer_, *this);
    }
    ~Answerer() override {
        platform::StopListening(timer_);
        platform::page::Remove(timer_);
    }

    void Handle(const platform::page::Message&) override;

    std::vector<SeenBox> boxes;

private:
    WebDriver& driver_;
    const int timer_;
    int answered_ = 0;
    std::deque<Answer> answers_;
    std::function<void(const SeenBox&)> seen_;
};

class WebDriver : public Driver {
public:
    void Press(const platform::TControl& control, int x, int y, Button button) override {
        held_ |= 1u << static_cast<unsigned>(button);
        Mouse("down", At(control, x, y), button);
    }
    void ClickOnScreen(const platform::TControl& control, int x, int y) override {
        ClickAt(At(control, x, y));
    }
    void Release(const platform::TControl& control, int x, int y, Button button) override {
        held_ &= ~(1u << static_cast<unsigned>(button));
        Mouse("up", At(control, x, y), button);
    }
    void Drag(const platform::TControl& control, int x, int y) override {
        Mouse("move", At(control, x, y), Button::Left);
    }
    void DoubleClick(const platform::TControl& control, int x, int y, Button button) override {
        Mouse("dblclick", At(control, x, y), button);
    }
    void Type(Key key, Held held) override {
        Act(std::string("\"act\":\"key\",\"key\":\"") + KeyName(key) + "\",\"held\":\"" +
            HeldName(held) + "\"");
        Pump();
    }
    // Each character's handling may move the focus (the first key opens a grid's editor), so
    // the next one waits for it.
    void TypeText(const std::string& text) override {
        for (std::size_t at = 0; at < text.size();) {
            std::size_t next = at + 1;
            while (next < text.size() &&
                   (static_cast<unsigned char>(text[next]) & 0xC0u) == 0x80u) {
                ++next;
            }
            TypeAtOnce(text.substr(at, next - at));
            Pump();
            at = next;
        }
    }
    void SetClipboard(const std::string& text) override {
        Act("\"act\":\"setClipboard\",\"text\":" + Quoted(text));
    }
    std::string Clipboard() override { return Act("\"act\":\"clipboard\""); }
    ScrollBars ScrollBarsOf(const platform::TControl& grid) override {
        const int bars = lpd_scroll_bars(grid.Impl().id);
        return {(bars & 1) != 0, (bars & 2) != 0};
    }
    bool CellInView(const platform::TControl& grid, int column, int row) override {
        return lpd_cell_in_view(grid.Impl().id, column, row) != 0;
    }
    std::string TooltipAt(const platform::TControl& control, int x, int y) override {
        const Point off = At(control, -5, -5);
        return Act(MouseAt("tooltip", At(control, x, y), "left") +
                   ",\"offX\":" + std::to_string(off.x) + ",\"offY\":" + std::to_string(off.y));
    }
    void TypeAtOnce(const std::string& text) { Act("\"act\":\"type\",\"text\":" + Quoted(text)); }
    void PressKey(const char* key) {
        Act(std::string("\"act\":\"key\",\"key\":\"") + key + "\",\"held\":\"\"");
    }
    // A click where the user sees the thing; a button still held from the test's own press
    // is let go first, as a user does before clicking elsewhere.
    void ClickAt(Point at) {
        for (const Button button : {Button::Left, Button::Right, Button::Middle}) {
            if ((held_ & 1u << static_cast<unsigned>(button)) != 0) {
                Act(MouseAt("up", at, ButtonName(button)));
            }
        }
        held_ = 0;
        Act(MouseAt("click", at, "left"));
    }

    std::vector<SeenBox> Answering(const std::function<void()>& action, std::deque<Answer> answers,
                                   const std::function<void(const SeenBox&)>& seen) override {
        Answerer answerer(*this, std::move(answers), seen);
        action();
        return answerer.boxes;
    }

    bool OnScreen(const platform::TForm& form) override { return lpd_on_screen(IdOf(form)) != 0; }
    bool IsActive(const platform::TForm& form) override {
        return platform::page::FormActive(IdOf(form));
    }
    Bounds Frame(const platform::TForm& form) override { return RectOf(IdOf(form), Element); }
    Bounds WorkArea() override { return RectOf(0, Desktop); }
    Bounds ClientArea(const platform::TForm& form) override {
        return {0, 0, lpd_client_side(IdOf(form), 0), lpd_client_side(IdOf(form), 1)};
    }
    // As the user drags it by its caption.
    void MoveFrameTo(const platform::TForm& form, int x, int y) override {
        const Bounds frame = Frame(form);
        const Bounds caption = RectOf(IdOf(form), Caption);
        const Point from{caption.left + 5, caption.top + caption.height / 2};
        const Point to{x + from.x - frame.left, y + from.y - frame.top};
        Act(MouseAt("move", from, "left"));
        Act(MouseAt("down", from, "left"));
        Act(MouseAt("move", to, "left"));
        Act(MouseAt("up", to, "left"));
        Pump();
    }
    void CloseFromTitleBar(const platform::TForm& form) override {
        PressTitleButton(form, CloseButton);
        Pump();
    }
    // With the mouse where the user sees the button; the run's start brings the main window
    // to the front over another at the same place, and the user could not reach that one's
    // buttons, so they are pressed as the window system's command is given.
    void PressTitleButton(const platform::TForm& form, Part part) {
        if (lpd_reachable(IdOf(form), part) != 0) {
            ClickAt(Centre(RectOf(IdOf(form), part)));
        } else {
            lpd_press_title_button(IdOf(form), part);
        }
    }
    // The title bar's minimise button, and the task bar's button that restores it.
    void SetMinimised(const platform::TForm& form, bool minimised) override {
        if (IsMinimised(form) == minimised) {
            return;
        }
        if (minimised) {
            PressTitleButton(form, MinimiseButton);
        } else {
            ClickAt(Centre(RectOf(IdOf(form), TaskButton)));
        }
        PumpUntil([this, &form, minimised] { return IsMinimised(form) == minimised; });
    }
    bool BoxInFront() override { return lpd_box_in_front() != 0; }
    bool IsMinimised(const platform::TForm& form) override {
        return platform::page::FormMinimised(IdOf(form));
    }

    // From a screenshot of that one pixel.
    Rgb PixelAt(const platform::TForm& form, int x, int y) override {
        const Bounds client = RectOf(IdOf(form), Client);
        std::istringstream rgb(Act("\"act\":\"pixel\",\"x\":" + std::to_string(client.left + x) +
                                   ",\"y\":" + std::to_string(client.top + y)));
        int red = 0;
        int green = 0;
        int blue = 0;
        rgb >> red >> green >> blue;
        return {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                static_cast<std::uint8_t>(blue)};
    }
    // The browser's accessibility tree for the element: its role, name and value.
    Accessible AccessibleOf(const platform::TControl& control) override {
        const std::vector<std::string> node =
            Lines(Act("\"act\":\"accessible\",\"id\":" + std::to_string(control.Impl().id)));
        Accessible seen;
        if (node.size() < 3) {
            return seen;
        }
        seen.role = node[0] == "button"    ? Role::PushButton
                    : node[0] == "textbox" ? Role::EditableText
                                           : Role::Other;
        seen.name = node[1];
        seen.value = node[2];
        return seen;
    }
    void DoDefaultAction(const platform::TControl& control) override {
        lpd_default_action(control.Impl().id);
        Pump();
    }
    std::vector<std::string> MenuTexts(const platform::TForm& form) override {
        return Lines(Taken(lpd_menu_texts(IdOf(form))));
    }

    void Pump() override { platform::Application->ProcessMessages(); }
    bool PumpUntil(const std::function<bool()>& done) override {
        const double until = emscripten_get_now() + 5000;
        while (!done()) {
            if (emscripten_get_now() > until) {
                return false;
            }
            Pump();
        }
        return true;
    }

private:
    Point At(const platform::TControl& control, int x, int y) {
        const Bounds bounds = RectOf(control.Impl().id, Element);
        return {bounds.left + x, bounds.top + y};
    }
    void Mouse(const char* action, Point at, Button button) {
        Act(MouseAt(action, at, ButtonName(button)));
        Pump();
    }

    unsigned held_ = 0;
};

void Answerer::Handle(const platform::page::Message&) {
    const int box = lpd_open_box();
    if (box == 0 || box == answered_) {
        return;
    }
    answered_ = box;
    SeenBox seen;
    seen.caption = Taken(lpd_box_text(box, 0));
    seen.text = Taken(lpd_box_text(box, 1));
    seen.buttons = Lines(Taken(lpd_box_text(box, 2)));
    seen.selected = Taken(lpd_box_text(box, 3));
    seen.othersBlocked = lpd_others_blocked(box) != 0;
    if (seen_) {
        seen_(seen);
    }
    const Answer answer = answers_.empty() ? Answer{} : answers_.front();
    if (!answers_.empty()) {
        answers_.pop_front();
    }
    // Typed over the selection.
    if (lpd_box_has_edit(box) != 0 && !answer.keep) {
        if (answer.typed.empty()) {
            driver_.PressKey("Backspace");
        } else {
            driver_.TypeAtOnce(answer.typed);
        }
    }
    switch (answer.leave) {
    case Answer::Leave::Ok:
    case Answer::Leave::Cancel: {
        const char* caption = answer.leave == Answer::Leave::Ok ? "OK" : "Cancel";
        const Point centre{lpd_box_button(box, caption, 0), lpd_box_button(box, caption, 1)};
        if (centre.x >= 0) {
            driver_.ClickAt(centre);
        }
        break;
    }
    case Answer::Leave::TitleBar:
        driver_.ClickAt(Centre(RectOf(box, CloseButton)));
        break;
    case Answer::Leave::Enter:
        driver_.PressKey("Enter");
        break;
    case Answer::Leave::Escape:
        driver_.PressKey("Escape");
        break;
    }
    if (lpd_box_answered(box) == 0) {
        seen.leftAsAnswered = false;
        lpd_reject_box(box);
    }
    boxes.push_back(seen);
}

} // namespace

Driver& TheDriver() {
    static WebDriver driver;
    return driver;
}

} // namespace contract
