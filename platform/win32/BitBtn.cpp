// A bit button: a native push button that the layer draws (glyph and caption side by side,
// centred together), so that the check mark looks the same on every system.
#include "platform/BitBtn.h"
#include "ControlImpl.h"
#include "Text.h"
#include "Win32FormImpl.h"
#include "platform/Guard.h"

namespace platform {

namespace {

// Both sizes are in designed pixels at 96 dots per inch and are scaled before use: at 144 the
// glyph square of 18 becomes 27 and the gap of 4 becomes 6.
constexpr int kGlyphSize = 18;
constexpr int kGlyphSpacing = 4;

// A green check mark with a darker rim, so it stays clear on a light button face.
void DrawCheckMark(HDC dc, int left, int top, int dpi) {
    // The qualified name is needed, since inside its own initialiser Scaled already means this
    // lambda.
    const auto Scaled = [dpi](int designed) { return platform::Scaled(designed, dpi); };
    const POINT tick[] = {{left + Scaled(2), top + Scaled(9)},
                          {left + Scaled(7), top + Scaled(14)},
                          {left + Scaled(15), top + Scaled(3)}};
    const struct {
        int width;
        COLORREF colour;
    } strokes[] = {{Scaled(4), RGB(0, 96, 0)}, {Scaled(2), RGB(0, 176, 0)}};
    // The wide dark stroke goes first and the narrow bright one over it, along the same points. At
    // 96 dots per inch that is 2 pixels over 4, which leaves a rim of about one pixel on either
    // side.
    for (const auto& stroke : strokes) {
        LOGBRUSH brush{BS_SOLID, stroke.colour, 0};
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                                static_cast<DWORD>(stroke.width), &brush, 0, nullptr);
        HGDIOBJ previous = SelectObject(dc, pen);
        Polyline(dc, tick, 3);
        // A pen that is still selected can't be deleted, so the previous one goes back first.
        SelectObject(dc, previous);
        DeleteObject(pen);
    }
}

class BitBtnImpl : public ControlImpl {
public:
    BitBtnImpl(ContainerImpl& parentContainer, TBitBtn& owner)
        : ControlImpl(parentContainer, L"BUTTON", WS_TABSTOP | BS_OWNERDRAW, 0), button(owner) {
        LooksChanged();
    }

    bool TabStop() const override { return true; }

    // The native button notifies its parent window, which hands the message back here: a click as
    // WM_COMMAND and, because of BS_OWNERDRAW, a request to draw as WM_DRAWITEM. False leaves the
    // message to the parent.
    bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            // Runs a copy, so a handler that assigns a new OnClick doesn't destroy the function
            // object it is running in.
            const std::function<void()> onClick = button.OnClick;
            RunGuarded(onClick);
            result = 0;
            return true;
        }
        if (message == WM_DRAWITEM) {
            Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            result = TRUE;
            return true;
        }
        return false;
    }

    void Draw(const DRAWITEMSTRUCT& item) const {
        HDC dc = item.hDC;
        RECT face = item.rcItem;
        const bool down = (item.itemState & ODS_SELECTED) != 0;
        UINT state = DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0);
        DrawFrameControl(dc, &face, DFC_BUTTON, state);
        const std::wstring& text = caption;
        HGDIOBJ previousFont = SelectObject(dc, EffectiveFontHandle());
        SIZE textSize{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &textSize);
        const bool glyph = kind == TBitBtnKind::OK;
        const int glyphWidth = glyph ? Scaled(kGlyphSize) : 0;
        const int spacing = glyph && !text.empty() ? Scaled(kGlyphSpacing) : 0;
        const int shift = down ? 1 : 0;
        // Glyph, gap and text are centred as one block. On a face 100 wide with text 20 wide at 96
        // dots per inch, x is (100 - 18 - 4 - 20) / 2 = 29 and the text starts at 51. A pressed
        // button shifts both one pixel right and down.
        int x = (face.right - face.left - glyphWidth - spacing - textSize.cx) / 2 + shift;
        if (glyph) {
            DrawCheckMark(dc, x, (face.bottom - face.top - Scaled(kGlyphSize)) / 2 + shift, Dpi());
            x += glyphWidth + spacing;
        }
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(
            dc, GetSysColor((item.itemState & ODS_DISABLED) != 0 ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        RECT textArea{x, shift, x + textSize.cx, face.bottom + shift};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textArea,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, previousFont);
        if ((item.itemState & ODS_FOCUS) != 0) {
            RECT focus{face.left + 3, face.top + 3, face.right - 3, face.bottom - 3};
            DrawFocusRect(dc, &focus);
        }
    }

    TBitBtn& button;
    TBitBtnKind kind = TBitBtnKind::Custom;
    std::wstring caption;
};

BitBtnImpl& AsBitBtn(ControlImpl& impl) {
    return static_cast<BitBtnImpl&>(impl);
}

} // namespace

TBitBtn::TBitBtn(TWinControl& parent)
    : TControl(std::make_unique<BitBtnImpl>(parent.Container(), *this)) {}

// The form holds one default button. OK takes that place from whichever button had it, while
// another kind gives it up only if this button holds it, so a different default button stays
// untouched.
void TBitBtn::SetKind(TBitBtnKind kind) {
    BitBtnImpl& button = AsBitBtn(Impl());
    button.kind = kind;
    if (kind == TBitBtnKind::OK) {
        button.caption = L"OK";
        SetWindowTextW(button.Window(), L"OK");
    }
    Win32FormImpl& form = button.form;
    if (kind == TBitBtnKind::OK) {
        form.defaultButton = &button;
    } else if (form.defaultButton == &button) {
        form.defaultButton = nullptr;
    }
    button.Invalidate();
}

TBitBtnKind TBitBtn::Kind() const {
    return AsBitBtn(Impl()).kind;
}

std::string TBitBtn::Caption() const {
    return Utf8(AsBitBtn(Impl()).caption);
}

bool TBitBtn::Default() const {
    return Impl().form.defaultButton == &Impl();
}

void TBitBtn::Click() {
    const std::function<void()> onClick = OnClick;
    RunGuarded(onClick);
}

} // namespace platform
