/*
 * Asks the user for one line of text in a modal dialog built entirely in code. InputQuery packs
 * the texts into a Query and passes its address to the dialog, which keeps it as user data. At
 * WM_INITDIALOG the controls are created, laid out at the window's density and the dialog centred;
 * a density change runs the layout again. OK copies the edit field back into the Query, and the
 * caller's string is changed only after that.
 */
#include "platform/InputQuery.h"
#include "ControlImpl.h"
#include "Density.h"
#include "Placement.h"
#include "SystemCall.h"
#include "Text.h"
#include "Win32ApplicationImpl.h"
#include "platform/Application.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr int kMaxLength = 255;
constexpr int kEditId = 100;
// Designed pixels at 96 dots per inch.
constexpr int kMargin = 11;
constexpr int kPromptWidth = 300;
constexpr int kEditHeight = 23;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kGap = 8;

constexpr int kPromptId = 101;

// What InputQuery and the dialog procedure share. It lives on InputQuery's stack for the whole
// modal call, so the pointer kept in the dialog stays valid. `value` carries the initial text in
// and the accepted text out.
struct Query {
    std::wstring caption;
    std::wstring prompt;
    std::wstring value;
    int dpi = 96;
    // The message font at the dialog's density, the query's own, destroyed with it.
    HFONT font = nullptr;

    Query(std::wstring caption_, std::wstring prompt_, std::wstring value_)
        : caption(std::move(caption_)), prompt(std::move(prompt_)), value(std::move(value_)) {}
    // A copy would hold the same font handle and delete it a second time.
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    ~Query() {
        if (font != nullptr) {
            DeleteObject(font);
        }
    }
    int Scaled(int designed) const { return platform::Scaled(designed, dpi); }
};

// The control is created without a size; Move gives it one. For a child window the menu argument
// holds the identifier by which GetDlgItem later finds it.
HWND AddControl(HWND dialog, const wchar_t* kind, const wchar_t* text, DWORD style, int id) {
    return Checked(CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, dialog,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   ModuleInstance(), nullptr),
                   "CreateWindowExW");
}

// The order of creation is the order of the Tab key: edit field, OK, Cancel. The prompt has no
// WS_TABSTOP and is passed over. SS_NOPREFIX shows an ampersand in the prompt as it is.
void AddControls(HWND dialog, const Query& query) {
    AddControl(dialog, L"STATIC", query.prompt.c_str(), SS_LEFT | SS_NOPREFIX, kPromptId);
    HWND edit = AddControl(dialog, L"EDIT", query.value.c_str(),
                           WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, kEditId);
    // The limit applies to what the user enters; a longer initial value, set when the field was
    // created, is not cut.
    SendMessageW(edit, EM_LIMITTEXT, kMaxLength, 0);
    AddControl(dialog, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK);
    AddControl(dialog, L"BUTTON", L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL);
}

// WM_SETFONT does not hand the font over, so the Query must keep it alive as long as the controls
// use it. No redraw is asked for there, since MoveWindow repaints.
void Move(HWND dialog, int id, int left, int top, int width, int height, HFONT font) {
    HWND control = GetDlgItem(dialog, id);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    MoveWindow(control, left, top, width, height, TRUE);
}

// Prompt, edit field and the two buttons laid out at the dialog's density, in its message
// font; the whole dialog's outer size. Called again when the dialog moves to a screen of
// another density.
SIZE LayOut(HWND dialog, Query& query) {
    const LOGFONTW messageFont = MessageFontAt(query.dpi);
    // The controls let go of the old font before it goes.
    const HFONT oldFont = std::exchange(
        query.font, Checked(CreateFontIndirectW(&messageFont), "CreateFontIndirectW"));
    const int margin = query.Scaled(kMargin);
    const int width = query.Scaled(kPromptWidth);
    RECT prompt{0, 0, width, 0};
    HDC dc = GetDC(dialog);
    HGDIOBJ previous = SelectObject(dc, query.font);
    // DT_CALCRECT draws nothing: it breaks the prompt at the given width and sets the bottom to
    // the height needed. The font has to be selected first, or the measure would be that of
    // another one.
    DrawTextW(dc, query.prompt.c_str(), -1, &prompt, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
    int y = margin;
    Move(dialog, kPromptId, margin, y, width, prompt.bottom, query.font);
    y += prompt.bottom + query.Scaled(kGap);
    Move(dialog, kEditId, margin, y, width, query.Scaled(kEditHeight), query.font);
    y += query.Scaled(kEditHeight) + query.Scaled(kGap) + query.Scaled(6);
    // Centres the pair of buttons below the field. At 96 dots per inch they take 2 * 75 + 8 = 158
    // of 300 pixels, so OK starts at 11 + 71 = 82 and Cancel at 82 + 75 + 8 = 165.
    const int buttons = 2 * query.Scaled(kButtonWidth) + query.Scaled(kGap);
    int x = margin + (width - buttons) / 2;
    Move(dialog, IDOK, x, y, query.Scaled(kButtonWidth), query.Scaled(kButtonHeight), query.font);
    x += query.Scaled(kButtonWidth) + query.Scaled(kGap);
    Move(dialog, IDCANCEL, x, y, query.Scaled(kButtonWidth), query.Scaled(kButtonHeight),
         query.font);
    // From here y is the height of the client area. At 96 dots per inch with a prompt 15 pixels
    // high, the field starts at 34, the buttons at 71, and y ends at 71 + 25 + 11 = 107.
    y += query.Scaled(kButtonHeight) + margin;
    const RECT frame = FrameAround(
        {0, 0, width + 2 * margin, y}, static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE)), false,
        static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE)), query.dpi);
    // Null at the first layout, when there is no earlier font.
    if (oldFont != nullptr) {
        DeleteObject(oldFont);
    }
    InvalidateRect(dialog, nullptr, TRUE);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// The whole dialog in the middle of the desktop, the value wholly selected in the edit field.
void Open(HWND dialog, Query& query) {
    // The density is needed before LayOut, which scales every measure and picks the font by it.
    query.dpi = WindowDpi(dialog);
    AddControls(dialog, query);
    const SIZE size = LayOut(dialog, query);
    // The size is set before the dialog is centred, as the middle depends on it.
    SetWindowPos(dialog, HWND_TOP, 0, 0, size.cx, size.cy, SWP_NOMOVE);
    PlaceInTheMiddle(dialog);
    HWND edit = GetDlgItem(dialog, kEditId);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // The user data is zero until WM_INITDIALOG stores the pointer, so `query` is null for a
    // message that comes earlier.
    auto* query = reinterpret_cast<Query*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        query = reinterpret_cast<Query*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        SetWindowTextW(dialog, query->caption.c_str());
        if (Application != nullptr && !Application->Icon().IsNull()) {
            SendMessageW(dialog, WM_SETICON, ICON_SMALL,
                         reinterpret_cast<LPARAM>(Application->Icon().Impl()->small));
        }
        Open(dialog, *query);
        return FALSE; // the focus is set
    case WM_DPICHANGED: {
        // Moved to a screen of another density: laid out again there, where the system
        // suggests.
        query->dpi = HIWORD(wParam);
        // The system's suggestion gives only the position; the size is that of the new layout,
        // since the prompt may break into lines differently in the new font.
        const SIZE size = LayOut(dialog, *query);
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(dialog, nullptr, suggested.left, suggested.top, size.cx, size.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    }
    // Enter arrives here as IDOK too, because OK is the default button.
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            HWND edit = GetDlgItem(dialog, kEditId);
            const int length = GetWindowTextLengthW(edit);
            std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
            GetWindowTextW(edit, text.data(), length + 1);
            text.resize(static_cast<std::size_t>(length));
            query->value = text;
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            // Escape and the title bar's close button come here as well.
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

// A dialog template of no controls: they are made at WM_INITDIALOG.
std::vector<WORD> EmptyTemplate() {
    // Three zero words follow the header, for menu, class and title. The header takes 18 bytes, or
    // 9 words, so the buffer has 12; its control count stays zero.
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD) + 3, 0);
    auto* header = reinterpret_cast<DLGTEMPLATE*>(words.data());
    header->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // A provisional size in dialog units, replaced in Open before the dialog is shown.
    header->cx = 100;
    header->cy = 50;
    return words; // no menu, the standard class, an empty title
}

} // namespace

// Returns true only for OK. For Cancel, and for a dialog that could not be created (-1), it
// returns false and `value` stays as it was.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    Query query(Wide(caption), Wide(prompt), Wide(value));
    std::vector<WORD> words = EmptyTemplate();
    INT_PTR result = 0;
    {
        // The inner block ends the modal state as soon as the dialog has closed, before the result
        // is looked at.
        const ModalBox modal(BoxBlocks::TheProgram, nullptr);
        result = DialogBoxIndirectParamW(ModuleInstance(),
                                         reinterpret_cast<const DLGTEMPLATE*>(words.data()),
                                         BoxOwner(), DialogProc, reinterpret_cast<LPARAM>(&query));
    }
    if (result != IDOK) {
        return false;
    }
    value = Utf8(query.value);
    return true;
}

} // namespace platform
