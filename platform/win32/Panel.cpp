// A panel: a layer-drawn child window that holds controls and follows the panels' mouse rules:
// - Any of the three buttons pressed on the panel: OnMouseDown, with the mouse captured;
//   released, wherever the pointer is then: OnMouseUp.
// - OnClick when the left button was pressed on the panel and is released over it, run before
//   that release's OnMouseUp.
// - The second press of a double click gives OnMouseDown and OnMouseUp but no OnClick.
// - A failing OnMouseDown ends the press with OnMouseUp and no click once its report is closed:
//   the report's box takes the mouse, and the release never reaches the panel.
// - A press that loses the mouse to another window (a box opens, Alt+Tab, the system cancels
//   the mode) ends the same way: OnMouseUp, which gives the released look, and no click.
#include "platform/Panel.h"
#include "ControlImpl.h"
#include "Drawing.h"
#include "Text.h"
#include "Win32FormImpl.h"
#include "platform/Guard.h"

#include <oleacc.h>
#include <windowsx.h>

#include <memory>

namespace platform {

namespace {

enum Button : unsigned { kLeft = 1, kRight = 2, kMiddle = 4 };

RECT InsideBevel(HDC dc, const RECT& area, TBevelCut cut) {
    if (cut == TBevelCut::None || IsRectEmpty(&area)) {
        return area;
    }
    DrawEdgeLines(dc, area, cut == TBevelCut::Raised);
    return {area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
}

} // namespace

class PanelImpl : public ControlImpl, public ContainerImpl {
public:
    explicit PanelImpl(ContainerImpl& parentContainer, TPanel& owner)
        : ControlImpl(parentContainer, nullptr, WS_CLIPCHILDREN, 0), panel(owner) {}

    HWND ContainerWindow() const override { return Window(); }
    TColor BackgroundColor() const override { return color; }
    const TFont& ChildFont() const override { return EffectiveFont(); }

    Win32FormImpl& Form() override { return form; }

    void LooksChanged() override {
        ControlImpl::LooksChanged();
        ContainerImpl::LooksChanged();
    }

    void Paint(HDC dc, const RECT& area) override {
        FillArea(dc, area, ToColorRef(color));
        RECT inside = InsideBevel(dc, area, outer);
        inside = InsideBevel(dc, inside, inner);
        DrawCaption(dc, inside, caption, EffectiveFont(), Dpi(),
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        LRESULT reflected = 0;
        if (ReflectToChild(message, wParam, lParam, reflected)) {
            return reflected;
        }
        switch (message) {
        case WM_LBUTTONDOWN:
            return Down(kLeft);
        case WM_RBUTTONDOWN:
            return Down(kRight);
        case WM_MBUTTONDOWN:
            return Down(kMiddle);
        case WM_LBUTTONDBLCLK:
            // The second press of a double click: a press, but it arms no click.
            Down(kLeft);
            clickArmed_ = false;
            return 0;
        case WM_RBUTTONDBLCLK:
            return Down(kRight);
        case WM_MBUTTONDBLCLK:
            return Down(kMiddle);
        case WM_LBUTTONUP:
            return Up(kLeft, lParam);
        case WM_RBUTTONUP:
            return Up(kRight, lParam);
        case WM_MBUTTONUP:
            return Up(kMiddle, lParam);
        case BM_CLICK:
            // The accessible default action: what a left click does.
            Press();
            return 0;
        case WM_CANCELMODE:
            // The system's default releases the capture, which ends the press below.
            break;
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lParam) == Window()) {
                return 0;
            }
            // A box that the mouse-down handler opens (its failure's report among them) takes
            // the mouse while that handler runs: the press ends once the handler is done.
            if (inMouseDown_) {
                captureLostInMouseDown_ = true;
            } else {
                CaptureLost();
            }
            return 0;
        default:
            break;
        }
        return ControlImpl::OnMessage(message, wParam, lParam);
    }

    // A panel with a caption is a push button whose default action does what a left click does;
    // one without is a pane.
    bool DescribeForScreenReaders(AccessibleLooks& looks) override {
        if (caption.empty()) {
            looks.role = ROLE_SYSTEM_PANE;
            return true;
        }
        looks.role = ROLE_SYSTEM_PUSHBUTTON;
        looks.name = caption;
        looks.defaultAction = L"Press";
        HWND window = Window();
        // Posted, so that the reader is not held while the click's handlers run.
        looks.doDefaultAction = [window] { PostMessageW(window, BM_CLICK, 0, 0); };
        return true;
    }

    void Press() {
        ButtonDown(kLeft);
        ButtonUp(kLeft, true);
    }

    TPanel& panel;
    std::wstring caption;
    TBevelCut outer = TBevelCut::Raised;
    TBevelCut inner = TBevelCut::None;

private:
    LRESULT Down(unsigned button) {
        SetCapture(Window());
        ButtonDown(button);
        return 0;
    }

    LRESULT Up(unsigned button, LPARAM lParam) {
        RECT area;
        GetClientRect(Window(), &area);
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ButtonUp(button, PtInRect(&area, at) != FALSE);
        return 0;
    }

    void ButtonDown(unsigned button) {
        held_ |= button;
        if (button == kLeft) {
            clickArmed_ = true;
        }
        const std::weak_ptr<char> alive = alive_;
        // A copy, so that a handler may replace the panel's handlers while it runs.
        const std::function<void()> onMouseDown = panel.OnMouseDown;
        inMouseDown_ = true;
        const bool done = RunGuarded(onMouseDown);
        if (alive.expired()) {
            return;
        }
        inMouseDown_ = false;
        if (captureLostInMouseDown_) {
            captureLostInMouseDown_ = false;
            CaptureLost();
        } else if (!done) {
            ButtonUp(button, false);
        }
    }

    // Every button the panel holds is let go where it is, none of them over the panel.
    void CaptureLost() {
        for (const unsigned button : {kLeft, kRight, kMiddle}) {
            const std::weak_ptr<char> alive = alive_;
            ButtonUp(button, false);
            if (alive.expired()) {
                return;
            }
        }
    }

    // Runs only for a button the panel holds, so a press ended early is not ended twice.
    void ButtonUp(unsigned button, bool overPanel) {
        if ((held_ & button) == 0) {
            return;
        }
        held_ &= ~button;
        if (held_ == 0 && GetCapture() == Window()) {
            ReleaseCapture();
        }
        // A handler may end with the panel gone (its window destroyed); then nothing more runs.
        const std::weak_ptr<char> alive = alive_;
        if (button == kLeft) {
            const bool click = clickArmed_ && overPanel;
            clickArmed_ = false;
            if (click) {
                const std::function<void()> onClick = panel.OnClick;
                RunGuarded(onClick);
            }
        }
        if (alive.expired()) {
            return;
        }
        const std::function<void()> onMouseUp = panel.OnMouseUp;
        RunGuarded(onMouseUp);
    }

    std::shared_ptr<char> alive_ = std::make_shared<char>();
    unsigned held_ = 0;
    bool inMouseDown_ = false;
    bool captureLostInMouseDown_ = false;
    bool clickArmed_ = false;
};

namespace {

PanelImpl& AsPanel(ControlImpl& impl) {
    return static_cast<PanelImpl&>(impl);
}

} // namespace

TPanel::TPanel(TWinControl& parent)
    : TControl(std::make_unique<PanelImpl>(parent.Container(), *this)) {
    SetContainer(AsPanel(Impl()));
}

void TPanel::SetCaption(const std::string& caption) {
    PanelImpl& panel = AsPanel(Impl());
    panel.caption = Wide(caption);
    SetWindowTextW(panel.Window(), panel.caption.c_str());
    panel.Invalidate();
}

std::string TPanel::Caption() const {
    return Utf8(AsPanel(Impl()).caption);
}

void TPanel::SetBevelOuter(TBevelCut cut) {
    AsPanel(Impl()).outer = cut;
    Impl().Invalidate();
}

void TPanel::SetBevelInner(TBevelCut cut) {
    AsPanel(Impl()).inner = cut;
    Impl().Invalidate();
}

TBevelCut TPanel::BevelOuter() const {
    return AsPanel(Impl()).outer;
}

TBevelCut TPanel::BevelInner() const {
    return AsPanel(Impl()).inner;
}

void TPanel::Click() {
    RunGuarded(OnClick);
}

void TPanel::Press() {
    AsPanel(Impl()).Press();
}

} // namespace platform
