#include "platform/InputQuery.h"
#include "ControlImpl.h"
#include "Placement.h"
#include "Text.h"
#include "Win32ApplicationImpl.h"
#include "platform/Application.h"

#include <algorithm>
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

struct Query {
    std::wstring caption;
    std::wstring prompt;
    std::wstring value;
    HFONT font = nullptr;
};

HFONT MessageFont() {
    static HFONT font = [] {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        return CreateFontIndirectW(&metrics.lfMessageFont);
    }();
    return font;
}

HWND AddControl(HWND dialog, const wchar_t* kind, const wchar_t* text, DWORD style, int id,
                const RECT& at, DWORD exStyle = 0) {
    HWND control = CreateWindowExW(exStyle, kind, text, WS_CHILD | WS_VISIBLE | style, at.left,
                                   at.top, at.right - at.left, at.bottom - at.top, dialog,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   ModuleInstance(), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont()), FALSE);
    return control;
}

// Prompt, edit field and the two buttons laid out in pixels; the whole dialog centred.
void LayOut(HWND dialog, const Query& query) {
    const int margin = Scaled(kMargin);
    const int width = Scaled(kPromptWidth);
    RECT prompt{0, 0, width, 0};
    HDC dc = GetDC(dialog);
    HGDIOBJ previous = SelectObject(dc, MessageFont());
    DrawTextW(dc, query.prompt.c_str(), -1, &prompt, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
    int y = margin;
    AddControl(dialog, L"STATIC", query.prompt.c_str(), SS_LEFT | SS_NOPREFIX, -1,
               {margin, y, margin + width, y + prompt.bottom});
    y += prompt.bottom + Scaled(kGap);
    HWND edit =
        AddControl(dialog, L"EDIT", query.value.c_str(), WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                   kEditId, {margin, y, margin + width, y + Scaled(kEditHeight)});
    SendMessageW(edit, EM_LIMITTEXT, kMaxLength, 0);
    y += Scaled(kEditHeight) + Scaled(kGap) + Scaled(6);
    const int buttons = 2 * Scaled(kButtonWidth) + Scaled(kGap);
    int x = margin + (width - buttons) / 2;
    AddControl(dialog, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK,
               {x, y, x + Scaled(kButtonWidth), y + Scaled(kButtonHeight)});
    x += Scaled(kButtonWidth) + Scaled(kGap);
    AddControl(dialog, L"BUTTON", L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL,
               {x, y, x + Scaled(kButtonWidth), y + Scaled(kButtonHeight)});
    y += Scaled(kButtonHeight) + margin;

    const DWORD style = static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE));
    RECT frame{0, 0, width + 2 * margin, y};
    AdjustWindowRectEx(&frame, style, FALSE,
                       static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE)));
    SetWindowPos(dialog, HWND_TOP, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE);
    PlaceInTheMiddle(dialog);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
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
        LayOut(dialog, *query);
        return FALSE; // the focus is set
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
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD) + 3, 0);
    auto* header = reinterpret_cast<DLGTEMPLATE*>(words.data());
    header->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    header->cx = 100;
    header->cy = 50;
    return words; // no menu, the standard class, an empty title
}

} // namespace

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    Query query{Wide(caption), Wide(prompt), Wide(value)};
    std::vector<WORD> words = EmptyTemplate();
    INT_PTR result = 0;
    {
        const ModalScope modal;
        result = DialogBoxIndirectParamW(
            ModuleInstance(), reinterpret_cast<const DLGTEMPLATE*>(words.data()), modal.Owner(),
            DialogProc, reinterpret_cast<LPARAM>(&query));
    }
    if (result != IDOK) {
        return false;
    }
    value = Utf8(query.value);
    return true;
}

} // namespace platform
