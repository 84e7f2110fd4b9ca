/*
 * Bridges the C++ program to the page's JavaScript object LP. The EM_JS functions at the top run
 * in the browser and pass only numbers and C string pointers; the functions of platform::page wrap
 * them in bool, std::string and Message. Elements, boxes and timers are known by integer ids that
 * LP hands out and later calls pass back. Messages come through WaitMessage or YieldAndTake, which
 * make one message current in LP and then copy it out through Current. Text that comes back from
 * the page is heap memory, which Taken copies and frees.
 */
#include "Page.h"

#include <emscripten.h>

#include <cstdlib>

// The bodies are JavaScript, which the formatter would break.
// clang-format off
// The two waits suspend the program (Asyncify) while the browser runs; both are named among the
// link's ASYNCIFY_IMPORTS.
EM_JS(void, lp_wait_message, (),
      { return Asyncify.handleAsync(async function() { await LP.next(); }); });
// Unlike the wait above, this one comes back even when nothing has happened; 1 means that
// LP.current holds a message to read.
EM_JS(int, lp_yield_and_take, (), {
    return Asyncify.handleAsync(async function() {
        // A timeout of zero ends the current browser task, so input events and timers that are due
        // can run and queue their messages before the queue is looked at. Without it a busy
        // program would find only what was queued before.
        await new Promise(function(resolve) { setTimeout(resolve, 0); });
        return LP.take() ? 1 : 0;
    });
});

// These four read parts of the same current message, so they must be called before the next wait
// or take replaces it.
EM_JS(int, lp_message_target, (), { return LP.current.t; });
// The string is allocated on the program's heap, and the caller has to free it; the same holds for
// the other functions here that return char*.
EM_JS(char*, lp_message_kind, (), { return LP.cstr(LP.current.k); });
// A message may carry fewer numbers than are asked for: "| 0" turns a missing one into 0.
EM_JS(int, lp_message_number, (int i), { return LP.current.a[i] | 0; });
EM_JS(char*, lp_message_text, (), { return LP.cstr(LP.current.s); });

EM_JS(void, lp_document_title, (const char* title), { document.title = UTF8ToString(title); });
EM_JS(int, lp_create_form, (), { return LP.form(""); });
EM_JS(int, lp_create_control, (const char* kind, int parent),
      { return LP.control(UTF8ToString(kind), parent); });
EM_JS(int, lp_create_grid, (int parent), { return LP.grid(parent); });
EM_JS(void, lp_remove, (int id), { LP.remove(id); });
EM_JS(void, lp_reparent, (int id, int parent), { LP.reparent(id, parent); });
EM_JS(void, lp_block, (int id, int blocked), { LP.block(id, blocked !== 0); });
EM_JS(int, lp_blocked, (int id), { return LP.blocked(id) ? 1 : 0; });
EM_JS(void, lp_bounds, (int id, int left, int top, int width, int height),
      { LP.bounds(id, left, top, width, height); });
EM_JS(void, lp_visible, (int id, int visible), { LP.visible(id, visible !== 0); });
EM_JS(void, lp_style, (int id, const char* property, const char* value),
      { LP.style(id, UTF8ToString(property), UTF8ToString(value)); });
EM_JS(void, lp_colour, (int id, const char* colour), { LP.colour(id, UTF8ToString(colour)); });
EM_JS(void, lp_font, (int id, const char* css, const char* colour),
      { LP.font(id, UTF8ToString(css), UTF8ToString(colour)); });
// A null pointer arrives in JavaScript as 0 and is handed on as null, which asks for removal. An
// empty string has a real address, so it still sets the attribute, to an empty value.
EM_JS(void, lp_attr, (int id, const char* name, const char* value),
      { LP.attr(id, UTF8ToString(name), value ? UTF8ToString(value) : null); });
EM_JS(void, lp_caption, (int id, const char* text), { LP.caption(id, UTF8ToString(text)); });
EM_JS(char*, lp_value, (int id), { return LP.cstr(LP.value(id)); });
EM_JS(void, lp_set_value, (int id, const char* text), { LP.setValue(id, UTF8ToString(text)); });
EM_JS(void, lp_focus, (int id), { LP.focus(id); });
EM_JS(int, lp_focused, (int id), { return LP.focused(id) ? 1 : 0; });
EM_JS(void, lp_tab_after, (int before, int id), { LP.tabAfter(before, id); });
EM_JS(void, lp_picture, (int id, const char* source), { LP.picture(id, UTF8ToString(source)); });
EM_JS(void, lp_glyph, (int id), { LP.glyph(id); });
EM_JS(void, lp_bevels, (int id, int outer, int inner), { LP.bevels(id, outer, inner); });

EM_JS(void, lp_form_caption, (int id, const char* caption),
      { LP.formCaption(id, UTF8ToString(caption)); });
EM_JS(void, lp_form_frame, (int id, int framed), { LP.formFrame(id, framed !== 0); });
EM_JS(void, lp_client_size, (int id, int width, int height), { LP.clientSize(id, width, height); });
EM_JS(void, lp_show_form, (int id, int visible), { LP.showForm(id, visible !== 0); });
// LP.activate takes the element itself and not its id, hence the lookup; raise and minimise do the
// same.
EM_JS(void, lp_activate, (int id), { LP.activate(LP.el(id)); });
EM_JS(int, lp_is_active, (int id), { return LP.isActive(id) ? 1 : 0; });
EM_JS(void, lp_raise, (int id), { LP.raise(LP.el(id)); });
EM_JS(int, lp_is_minimised, (int id), { return LP.el(id).lpMinimised ? 1 : 0; });
EM_JS(void, lp_minimise, (int id, int minimised), { LP.minimise(LP.el(id), minimised !== 0); });
// The client size leaves out scroll bars, so a window centred by it is not pushed under one.
EM_JS(int, lp_work_width, (), { return LP.desktop().clientWidth; });
EM_JS(int, lp_work_height, (), { return LP.desktop().clientHeight; });
// The offset size takes in the borders, so it is the window's outer width. An element that is not
// laid out measures 0, so the form or box has to be displayed before it is measured.
EM_JS(int, lp_form_width, (int id), { return LP.el(id).offsetWidth; });
EM_JS(int, lp_form_height, (int id), { return LP.el(id).offsetHeight; });
EM_JS(void, lp_move_form, (int id, int left, int top), { LP.move(id, left, top); });
// Target 0 marks a message for the application itself, which finds the number in a[0] and runs the
// action stored under it.
EM_JS(void, lp_post_later, (int number), { LP.post(0, 'later', [number]); });
EM_JS(int, lp_kept_focus, (int id), { return LP.keptFocus(id); });
EM_JS(int, lp_first_control, (int id), { return LP.firstControl(id); });
// Focusing normally scrolls the element into view; preventScroll keeps the desktop where the user
// panned it.
EM_JS(void, lp_focus_in_place, (int id), { LP.el(id).focus({ preventScroll: true }); });
EM_JS(int, lp_view_left, (), { return LP.desktop().scrollLeft; });
EM_JS(int, lp_view_top, (), { return LP.desktop().scrollTop; });

EM_JS(int, lp_menu_bar, (int form), { return LP.menuBar(form); });
EM_JS(int, lp_menu_top, (int bar, const char* caption),
      { return LP.menuTop(bar, UTF8ToString(caption)); });
EM_JS(int, lp_menu_item, (int top, const char* caption),
      { return LP.menuItem(top, UTF8ToString(caption)); });

EM_JS(int, lp_message_box, (const char* caption, const char* text, const char* icon),
      { return LP.messageBox(UTF8ToString(caption), UTF8ToString(text), UTF8ToString(icon)); });
EM_JS(int, lp_query, (const char* caption, const char* prompt, const char* value),
      { return LP.query(UTF8ToString(caption), UTF8ToString(prompt), UTF8ToString(value)); });
EM_JS(int, lp_about,
      (const char* title, const char* application, const char* other, const char* system,
       const char* memory),
      {
          return LP.about(UTF8ToString(title), UTF8ToString(application),
                          UTF8ToString(other), UTF8ToString(system), UTF8ToString(memory));
      });
// The property is undefined until the box is answered, and "| 0" makes that 0, the value the modal
// loop takes as "keep waiting". A real answer must therefore never be 0.
EM_JS(int, lp_box_answer, (int box), { return LP.el(box).lpAnswer | 0; });
// Reads the box's own edit field, so it has to come before the box is ended.
EM_JS(char*, lp_query_text, (int box), { return LP.cstr(LP.el(box).lpEdit.value); });
EM_JS(void, lp_end_modal, (int box), { LP.endModal(box); });

EM_JS(void, lp_grid_layout, (int id, int columns, int rows, int width, int height),
      { LP.gridLayout(id, columns, rows, width, height); });
EM_JS(void, lp_grid_cell, (int id, int column, int row, const char* text),
      { LP.gridCell(id, column, row, UTF8ToString(text)); });
EM_JS(void, lp_grid_selection,
      (int id, int left, int top, int right, int bottom, int column, int row),
      { LP.gridSelection(id, left, top, right, bottom, column, row); });
EM_JS(void, lp_open_editor, (int id, int column, int row, const char* text, int selectAll),
      { LP.openEditor(id, column, row, UTF8ToString(text), selectAll !== 0); });
EM_JS(void, lp_grid_heads, (int id, int rows, int columns), { LP.gridHeads(id, rows, columns); });
EM_JS(void, lp_copy, (const char* text), { LP.copy(UTF8ToString(text)); });

EM_JS(int, lp_timer, (int interval), { return LP.timer(interval); });
EM_JS(void, lp_start_timer, (int id, int interval), { LP.startTimer(id, interval); });
EM_JS(void, lp_stop_timer, (int id), { LP.stopTimer(id); });

EM_JS(void, lp_ended, (), { LP.ended(); });
// Gives the first UTF-16 unit of the symbol, for example 44 for a comma, or 0 when the page has no
// symbol to tell.
EM_JS(int, lp_decimal_symbol, (), {
    var symbol = LP.decimalSymbol();
    return symbol.length > 0 ? symbol.charCodeAt(0) : 0;
});
EM_JS(char*, lp_system_name, (), { return LP.cstr(navigator.userAgent); });
// The browser tells gibibytes, possibly a fraction: 4 becomes 4096 and 0.5 becomes 512. Browsers
// without this property give 0.
EM_JS(int, lp_device_memory, (),
      { return navigator.deviceMemory ? navigator.deviceMemory * 1024 : 0; });

// clang-format on

namespace platform::page {

namespace {

// Takes over a string that the page allocated: copies it up to its terminator, then frees it. The
// pointer must not be null, must come from the malloc heap and must not be used again afterwards.
std::string Taken(char* text) {
    std::string result(text);
    std::free(text);
    return result;
}

// Copies the whole current message into a value of its own, so a handler may run a nested message
// loop, as the modal boxes do, without losing the message it is handling.
Message Current() {
    Message message;
    message.target = lp_message_target();
    message.kind = Taken(lp_message_kind());
    for (int i = 0; i < 4; ++i) {
        message.a[i] = lp_message_number(i);
    }
    message.text = Taken(lp_message_text());
    return message;
}

} // namespace

// Suspends the program until a message arrives; the browser goes on drawing and taking input
// meanwhile.
Message WaitMessage() {
    lp_wait_message();
    return Current();
}

// Yields to the browser once per call, even when it then returns false. In that case the message
// is left as it was, and a caller draining the queue stops.
bool YieldAndTake(Message& message) {
    if (lp_yield_and_take() == 0) {
        return false;
    }
    message = Current();
    return true;
}

// The pointer only has to last for the call: UTF8ToString makes a JavaScript string of it at once.
// It stops at the first zero character, so text after an embedded one would be lost. This goes for
// the other strings passed below as well.
void SetDocumentTitle(const std::string& title) {
    lp_document_title(title.c_str());
}
int CreateForm() {
    return lp_create_form();
}
int CreateControl(const char* kind, int parent) {
    return lp_create_control(kind, parent);
}
int CreateGrid(int parent) {
    return lp_create_grid(parent);
}
void Remove(int id) {
    lp_remove(id);
}
void Reparent(int id, int parent) {
    lp_reparent(id, parent);
}
void BlockForm(int id, bool blocked) {
    lp_block(id, blocked ? 1 : 0);
}
bool Blocked(int id) {
    return lp_blocked(id) != 0;
}

void SetBounds(int id, int left, int top, int width, int height) {
    lp_bounds(id, left, top, width, height);
}
void SetVisible(int id, bool visible) {
    lp_visible(id, visible ? 1 : 0);
}
// Custom properties work too: the form's colour goes through here as "--form-colour".
void SetStyle(int id, const char* property, const std::string& value) {
    lp_style(id, property, value.c_str());
}
void SetColour(int id, const std::string& colour) {
    lp_colour(id, colour.c_str());
}
void SetFont(int id, const std::string& css, const std::string& colour) {
    lp_font(id, css.c_str(), colour.c_str());
}
void SetAttribute(int id, const char* name, const std::string& value) {
    lp_attr(id, name, value.c_str());
}
// The null value is what tells this apart from setting an empty attribute.
void RemoveAttribute(int id, const char* name) {
    lp_attr(id, name, nullptr);
}
void SetCaption(int id, const std::string& text) {
    lp_caption(id, text.c_str());
}
// Read from the page at each call, so it includes what the user has typed; no copy is kept on this
// side.
std::string Value(int id) {
    return Taken(lp_value(id));
}
void SetValue(int id, const std::string& text) {
    lp_set_value(id, text.c_str());
}
void Focus(int id) {
    lp_focus(id);
}
bool Focused(int id) {
    return lp_focused(id) != 0;
}
void TabAfter(int before, int id) {
    lp_tab_after(before, id);
}
void SetPicture(int id, const std::string& source) {
    lp_picture(id, source.c_str());
}
void SetOkGlyph(int id) {
    lp_glyph(id);
}
void SetBevels(int id, int outer, int inner) {
    lp_bevels(id, outer, inner);
}

void SetFormCaption(int form, const std::string& caption) {
    lp_form_caption(form, caption.c_str());
}
void SetFormFramed(int form, bool framed) {
    lp_form_frame(form, framed ? 1 : 0);
}
void SetClientSize(int form, int width, int height) {
    lp_client_size(form, width, height);
}
void ShowForm(int form, bool visible) {
    lp_show_form(form, visible ? 1 : 0);
}
// Reports no success: a caller that depends on the activation has to ask afterwards whether the
// form is active.
void ActivateForm(int form) {
    lp_activate(form);
}
bool FormActive(int form) {
    return lp_is_active(form) != 0;
}
void RaiseForm(int form) {
    lp_raise(form);
}
bool FormMinimised(int form) {
    return lp_is_minimised(form) != 0;
}
void MinimiseForm(int form, bool minimised) {
    lp_minimise(form, minimised ? 1 : 0);
}
// Only the size is given, in CSS pixels.
void WorkArea(int& width, int& height) {
    width = lp_work_width();
    height = lp_work_height();
}
void FormExtent(int form, int& width, int& height) {
    width = lp_form_width(form);
    height = lp_form_height(form);
}
void MoveForm(int form, int left, int top) {
    lp_move_form(form, left, top);
}
// The action must already be stored under the number, since the message carries nothing else to
// find it by.
void PostLater(int number) {
    lp_post_later(number);
}
// 0 means that there is no such control; the form then tries FirstControl, and leaves the focus
// alone if that gives 0 too.
int KeptFocus(int form) {
    return lp_kept_focus(form);
}
int FirstControl(int form) {
    return lp_first_control(form);
}
void FocusInPlace(int id) {
    lp_focus_in_place(id);
}
// The corner is the distance the desktop is scrolled: panned 300 pixels to the right and 1024
// wide, the view runs from 300 to 1324. WorkArea alone would describe the unscrolled desktop.
void DesktopInView(int& left, int& top, int& width, int& height) {
    left = lp_view_left();
    top = lp_view_top();
    WorkArea(width, height);
}

int CreateMenuBar(int form) {
    return lp_menu_bar(form);
}
int CreateMenuTop(int bar, const std::string& caption) {
    return lp_menu_top(bar, caption.c_str());
}
int CreateMenuItem(int top, const std::string& caption) {
    return lp_menu_item(top, caption.c_str());
}

// Returns the new box's id at once, without waiting for the user. The caller then handles messages
// until BoxAnswer is no longer 0, and closes with EndModal; the query and the About box work the
// same way.
int OpenMessageBox(const std::string& caption, const std::string& text, const char* icon) {
    return lp_message_box(caption.c_str(), text.c_str(), icon);
}
int OpenQuery(const std::string& caption, const std::string& prompt, const std::string& value) {
    return lp_query(caption.c_str(), prompt.c_str(), value.c_str());
}
int OpenAbout(const std::string& title, const std::string& applicationText,
              const std::string& otherText, const std::string& system, const std::string& memory) {
    return lp_about(title.c_str(), applicationText.c_str(), otherText.c_str(), system.c_str(),
                    memory.c_str());
}
int BoxAnswer(int box) {
    return lp_box_answer(box);
}
std::string QueryText(int box) {
    return Taken(lp_query_text(box));
}
// Comes last for a box: its answer and its text are looked up through its element, so both are
// read before this.
void EndModal(int box) {
    lp_end_modal(box);
}

void GridLayout(int grid, int columns, int rows, int width, int height) {
    lp_grid_layout(grid, columns, rows, width, height);
}
void GridCell(int grid, int column, int row, const std::string& text) {
    lp_grid_cell(grid, column, row, text.c_str());
}
void GridSelection(int grid, int left, int top, int right, int bottom, int column, int row) {
    lp_grid_selection(grid, left, top, right, bottom, column, row);
}
void OpenEditor(int grid, int column, int row, const std::string& text, bool selectAll) {
    lp_open_editor(grid, column, row, text.c_str(), selectAll ? 1 : 0);
}
void GridHeads(int grid, int rowHeads, int columnHeads) {
    lp_grid_heads(grid, rowHeads, columnHeads);
}
void CopyText(const std::string& text) {
    lp_copy(text.c_str());
}

int CreateTimer(int interval) {
    return lp_timer(interval);
}
void StartTimer(int timer, int interval) {
    lp_start_timer(timer, interval);
}
void StopTimer(int timer) {
    lp_stop_timer(timer);
}

void ShowEnded() {
    lp_ended();
}

// One UTF-16 unit at most: 44 gives a string holding just a comma, and 0 gives an empty string,
// which leaves the caller to choose a separator.
std::u16string DecimalSymbol() {
    const int first = lp_decimal_symbol();
    return first == 0 ? std::u16string() : std::u16string(1, static_cast<char16_t>(first));
}

std::string SystemName() {
    return Taken(lp_system_name());
}

// The text says "at least" because browsers round the figure and cap it: 8 gibibytes reads as 8192
// and may stand for more. When the browser tells nothing the text is empty, not a line claiming
// zero.
std::string PhysicalMemory() {
    const int mebibytes = lp_device_memory();
    return mebibytes > 0 ? "Физической памяти: не менее " + std::to_string(mebibytes) + " МБ"
                         : std::string();
}

} // namespace platform::page
