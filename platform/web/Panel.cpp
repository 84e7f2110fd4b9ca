#include "platform/Panel.h"

#include "WebImpl.h"
#include "platform/Guard.h"

namespace platform {

namespace {

constexpr int kLeftButton = 0;

int CutCode(TBevelCut cut) {
    return cut == TBevelCut::None ? 0 : cut == TBevelCut::Lowered ? 1 : 2;
}

} // namespace

// The web side of a panel: its mouse rules.
// - Any of the three buttons pressed on the panel: OnMouseDown; released, wherever the pointer
//   is then (the page keeps the mouse with the panel while a button is held): OnMouseUp.
// - OnClick when the left button was pressed on the panel and is released over it, run before
//   that release's OnMouseUp.
// - The second press of a double click gives OnMouseDown and OnMouseUp but no OnClick.
// - A failing OnMouseDown ends the press at once with OnMouseUp and no click.
// - A click that no pointer made (a screen reader's default action) does what Press does.
class PanelImpl : public ControlImpl, public MessageTarget {
public:
    PanelImpl(TPanel& panel, int parent)
        : ControlImpl(page::CreateControl("panel", parent)), container(id), panel_(panel) {
        Listen(id, *this);
    }

    void Handle(const page::Message& message) override {
        const int button = message.a[0];
        if (message.kind == "down") {
            ButtonDown(button);
            // The second press of a double click.
            if (button == kLeftButton && message.a[1] >= 2) {
                clickArmed_ = false;
            }
        } else if (message.kind == "up") {
            ButtonUp(button, message.a[1] != 0);
        } else if (message.kind == "press") {
            panel_.Press();
        }
    }

    void ButtonDown(int button) {
        held_ |= 1u << button;
        if (button == kLeftButton) {
            clickArmed_ = true;
        }
        const std::weak_ptr<bool> self = alive;
        // A copy, so that a handler may replace the panel's handlers while it runs.
        const std::function<void()> onMouseDown = panel_.OnMouseDown;
        if (!RunGuarded(onMouseDown) && !self.expired() && *self.lock()) {
            ButtonUp(button, false);
        }
    }

    // Runs only for a button the panel holds, so a press ended early is not ended twice.
    void ButtonUp(int button, bool overPanel) {
        if ((held_ & 1u << button) == 0) {
            return;
        }
        held_ &= ~(1u << button);
        const std::weak_ptr<bool> self = alive;
        if (button == kLeftButton) {
            const bool click = clickArmed_ && overPanel;
            clickArmed_ = false;
            if (click) {
                const std::function<void()> onClick = panel_.OnClick;
                RunGuarded(onClick);
            }
        }
        if (self.expired() || !*self.lock()) {
            return;
        }
        const std::function<void()> onMouseUp = panel_.OnMouseUp;
        RunGuarded(onMouseUp);
    }

    void ShowBevels() { page::SetBevels(id, CutCode(outer), CutCode(inner)); }

    ContainerImpl container;
    std::string caption;
    TBevelCut outer = TBevelCut::Raised;
    TBevelCut inner = TBevelCut::None;

private:
    TPanel& panel_;
    bool clickArmed_ = false;
    unsigned held_ = 0;
};

TPanel::TPanel(TWinControl& parent)
    : TControl(std::make_unique<PanelImpl>(*this, parent.Container().id)) {
    SetContainer(ImplOf<PanelImpl>(*this).container);
    ImplOf<PanelImpl>(*this).ShowBevels();
}

// A panel with a caption is a button to screen readers, named by its caption.
void TPanel::SetCaption(const std::string& caption) {
    PanelImpl& impl = ImplOf<PanelImpl>(*this);
    impl.caption = caption;
    page::SetCaption(impl.id, caption);
    if (caption.empty()) {
        page::RemoveAttribute(impl.id, "role");
    } else {
        page::SetAttribute(impl.id, "role", "button");
        page::SetAttribute(impl.id, "aria-label", caption);
    }
}

std::string TPanel::Caption() const {
    return ImplOf<PanelImpl>(*this).caption;
}

void TPanel::SetBevelOuter(TBevelCut cut) {
    ImplOf<PanelImpl>(*this).outer = cut;
    ImplOf<PanelImpl>(*this).ShowBevels();
}

void TPanel::SetBevelInner(TBevelCut cut) {
    ImplOf<PanelImpl>(*this).inner = cut;
    ImplOf<PanelImpl>(*this).ShowBevels();
}

TBevelCut TPanel::BevelOuter() const {
    return ImplOf<PanelImpl>(*this).outer;
}

TBevelCut TPanel::BevelInner() const {
    return ImplOf<PanelImpl>(*this).inner;
}

void TPanel::Click() {
    RunGuarded(OnClick);
}

void TPanel::Press() {
    ImplOf<PanelImpl>(*this).ButtonDown(kLeftButton);
    ImplOf<PanelImpl>(*this).ButtonUp(kLeftButton, true);
}

} // namespace platform
