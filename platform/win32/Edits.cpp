// The native text controls: the one-line edit field and the read-only rich edit view.
#include "ControlImpl.h"
#include "SystemCall.h"
#include "Text.h"
#include "platform/Edit.h"
#include "platform/RichEdit.h"

#include <oleacc.h>
#include <richedit.h>

namespace platform {

namespace {

// The extra character holds the terminator that GetWindowTextW writes: a text of 5 needs a buffer
// of 6. The string is then cut to the count really copied, since the reported length may be larger
// than the text.
std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

// Wraps the system's EDIT control. Its colours are not set on the window but given whenever the
// parent is asked for them, through OnReflected.
class EditImpl : public ControlImpl {
public:
    explicit EditImpl(ContainerImpl& parentContainer)
        : ControlImpl(parentContainer, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE) {
        color = clWindow;
        // The system's default limit would cut long names at 32767 characters.
        SendMessageW(Window(), EM_LIMITTEXT, 0, 0);
        LooksChanged();
    }
    ~EditImpl() override {
        if (brush_ != nullptr) {
            DeleteObject(brush_);
        }
    }

    bool TabStop() const override { return true; }

    // Selects the whole text, so that typing straight after arriving replaces it.
    void TakeFocus() override {
        SetFocus(Window());
        SendMessageW(Window(), EM_SETSEL, 0, -1);
    }

    bool DescribeForScreenReaders(AccessibleLooks& looks) override {
        looks.role = ROLE_SYSTEM_TEXT;
        looks.value = WindowText(Window());
        looks.hasValue = true;
        return true;
    }

    // Reached from ReflectToChild when the edit is about to paint. A disabled or read-only edit
    // asks with WM_CTLCOLORSTATIC instead of WM_CTLCOLOREDIT, so both are answered alike.
    bool OnReflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC) {
            return false;
        }
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, ToColorRef(EffectiveFont().Color));
        SetBkColor(dc, ToColorRef(color));
        // The brush stays with the object because the system paints with it after this returns and
        // does not free it. It is remade only when the colour differs; the null test is needed
        // because brushColour_ starts at 0, which is also black.
        if (brush_ == nullptr || brushColour_ != ToColorRef(color)) {
            if (brush_ != nullptr) {
                DeleteObject(brush_);
            }
            brushColour_ = ToColorRef(color);
            brush_ = CreateSolidBrush(brushColour_);
        }
        result = reinterpret_cast<LRESULT>(brush_);
        return true;
    }

private:
    HBRUSH brush_ = nullptr;
    COLORREF brushColour_ = 0;
};

// Half an inch at 96 pixels per inch, in twips.
constexpr LONG kTabStopTwips = 720;

// From the system folder only, like every library the program loads, never from the
// program's folder or the current one.
void LoadRichEdit() {
    static const HMODULE module = Checked(
        LoadLibraryExW(L"Msftedit.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), "LoadLibraryExW");
    (void)module;
}

class RichEditImpl : public ControlImpl {
public:
    // The comma expression loads the library before the base constructor creates the window, since
    // the window class exists only once the library is loaded.
    explicit RichEditImpl(ContainerImpl& parentContainer)
        : ControlImpl(parentContainer, (LoadRichEdit(), MSFTEDIT_CLASS),
                      WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL |
                          ES_DISABLENOSCROLL | ES_SAVESEL,
                      WS_EX_CLIENTEDGE) {
        // Read-only: nothing typed, pasted or dropped changes it; selecting and copying work.
        SendMessageW(Window(), EM_SETEVENTMASK, 0, 0);
        // The text mode can be changed only while the control is empty, so this comes before any
        // text is set.
        SendMessageW(Window(), EM_SETTEXTMODE, TM_PLAINTEXT, 0);
        ShowScrollBar(Window(), SB_VERT, TRUE);
        LooksChanged();
    }

    bool TabStop() const override { return true; }

    void LooksChanged() override {
        ControlImpl::LooksChanged();
        SetTabStops();
    }

    // Stops go at 720, 1440, 2160 twips and so on. Paragraph format applies to the selection, so
    // all the text is selected for the change and the reader's own selection is put back.
    void SetTabStops() {
        PARAFORMAT format{};
        format.cbSize = sizeof format;
        format.dwMask = PFM_TABSTOPS;
        format.cTabCount = MAX_TAB_STOPS;
        for (int i = 0; i < MAX_TAB_STOPS; ++i) {
            format.rgxTabs[i] = kTabStopTwips * (i + 1);
        }
        const CHARRANGE all{0, -1};
        CHARRANGE kept{};
        SendMessageW(Window(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&kept));
        SendMessageW(Window(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));
        SendMessageW(Window(), EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
        SendMessageW(Window(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&kept));
    }
};

} // namespace

TEdit::TEdit(TWinControl& parent) : TControl(std::make_unique<EditImpl>(parent.Container())) {}

std::string TEdit::Text() const {
    return Utf8(WindowText(Impl().Window()));
}

void TEdit::SetText(const std::string& text) {
    SetWindowTextW(Impl().Window(), Wide(text).c_str());
}

TRichEdit::TRichEdit(TWinControl& parent)
    : TControl(std::make_unique<RichEditImpl>(parent.Container())) {}

void TRichEdit::SetText(const std::string& text) {
    SetWindowTextW(Impl().Window(), WithCrLf(Wide(text)).c_str());
    // The new text replaces the paragraphs that held the tab stops, so they are set again.
    static_cast<RichEditImpl&>(Impl()).SetTabStops();
    // From the top, with nothing selected.
    SendMessageW(Impl().Window(), EM_SETSEL, 0, 0);
}

std::string TRichEdit::Text() const {
    return WithLf(Utf8(WindowText(Impl().Window())));
}

} // namespace platform
