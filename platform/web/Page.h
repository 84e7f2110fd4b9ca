// The calls from the layer into the page (page.js): creating and changing the DOM elements of
// forms and controls, and taking the user's input from the page's message queue. Private to the
// layer.
#pragma once

#include <string>

namespace platform::page {

// One message of the user's input, or of a timer: whom it is for, what it is, its numbers and
// its text.
struct Message {
    int target = 0;
    std::string kind;
    int a[4] = {0, 0, 0, 0};
    std::string text;
};

// Waits, handing the control back to the browser, until a message comes.
Message WaitMessage();
// Hands the control back to the browser once, then takes a message that is there, if any.
bool YieldAndTake(Message& message);

void SetDocumentTitle(const std::string& title);
int CreateForm();
int CreateControl(const char* kind, int parent);
int CreateGrid(int parent);
void Remove(int id);
void Reparent(int id, int parent);
// The form takes no input while a modal box is open, or takes it again.
void BlockForm(int id, bool blocked);
// True while a modal box keeps the element's form from taking input.
bool Blocked(int id);

void SetBounds(int id, int left, int top, int width, int height);
void SetVisible(int id, bool visible);
void SetStyle(int id, const char* property, const std::string& value);
// A grid's cells take the colour, a label keeps showing its parent's, others fill with it.
void SetColour(int id, const std::string& colour);
void SetFont(int id, const std::string& css, const std::string& colour);
void SetAttribute(int id, const char* name, const std::string& value);
void RemoveAttribute(int id, const char* name);
void SetCaption(int id, const std::string& text);
std::string Value(int id);
void SetValue(int id, const std::string& text);
void Focus(int id);
bool Focused(int id);
void TabAfter(int before, int id);
void SetPicture(int id, const std::string& source);
void SetOkGlyph(int id);
void SetBevels(int id, int outer, int inner);

void SetFormCaption(int form, const std::string& caption);
void SetFormFramed(int form, bool framed);
void SetClientSize(int form, int width, int height);
void ShowForm(int form, bool visible);
void RaiseForm(int form);
void ActivateForm(int form);
bool FormActive(int form);
bool FormMinimised(int form);
void MinimiseForm(int form, bool minimised);
// The page's part that stands for the desktop, the whole box of a form, and its place there.
void WorkArea(int& width, int& height);
void FormExtent(int form, int& width, int& height);
void MoveForm(int form, int left, int top);
// A message to the application, after those pending now: the action numbered so.
void PostLater(int number);
// The control of the form's tab order that had the focus last, if it still takes the focus, and
// the first one of it that takes the focus (0 for none); a focus that scrolls nothing into view.
int KeptFocus(int form);
int FirstControl(int form);
void FocusInPlace(int id);
// The part of the desktop in view: where it starts in the scrolled desktop, and its size.
void DesktopInView(int& left, int& top, int& width, int& height);

int CreateMenuBar(int form);
int CreateMenuTop(int bar, const std::string& caption);
int CreateMenuItem(int top, const std::string& caption);

int OpenMessageBox(const std::string& caption, const std::string& text, const char* icon);
int OpenQuery(const std::string& caption, const std::string& prompt, const std::string& value);
int OpenAbout(const std::string& title, const std::string& applicationText,
              const std::string& otherText, const std::string& system, const std::string& memory);
int BoxAnswer(int box);
std::string QueryText(int box);
void EndModal(int box);

void GridLayout(int grid, int columns, int rows, int width, int height);
void GridCell(int grid, int column, int row, const std::string& text);
void GridSelection(int grid, int left, int top, int right, int bottom, int column, int row);
void OpenEditor(int grid, int column, int row, const std::string& text, bool selectAll);
// The grids that head the grid's rows and columns (0 for none), whose cells name its cells.
void GridHeads(int grid, int rowHeads, int columnHeads);
void CopyText(const std::string& text);

int CreateTimer(int interval);
void StartTimer(int timer, int interval);
void StopTimer(int timer);

// The page's line that the program has ended, with a way to start it again.
void ShowEnded();

std::u16string DecimalSymbol();
std::string SystemName();
std::string PhysicalMemory();

} // namespace platform::page
