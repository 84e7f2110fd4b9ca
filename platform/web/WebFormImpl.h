// The web side of a form: the page's box of a title bar, a menu bar and the client area, under
// the window rules every implementation shares. Private to the layer.
#pragma once

#include "FormRules.h"
#include "WebImpl.h"

#include <string>

namespace platform {

class WebFormImpl : public FormImpl, public MessageTarget {
public:
    explicit WebFormImpl(TForm& owner);
    ~WebFormImpl() override;

    // The title bar's buttons, and the user bringing the box to the front.
    void Handle(const page::Message& message) override;

    void ShowNative() override { page::ShowForm(id, true); }
    void HideNative() override { page::ShowForm(id, false); }
    void Raise() override { page::RaiseForm(id); }
    void Activate() override;
    bool IsActive() const override { return page::FormActive(id); }
    bool CanActivate() const override;
    bool IsMinimised() const override { return page::FormMinimised(id); }
    void SetMinimised(bool minimised) override { page::MinimiseForm(id, minimised); }
    void StartAtFirstControl() override { startAtFirstControl_ = true; }
    void PlaceInTheMiddle() override;
    void SetBlocked(bool blocked) override { page::BlockForm(id, blocked); }

    const int id;
    ContainerImpl clientArea;
    std::string caption;

private:
    // The activation's focus: the first control after StartAtFirstControl, else the control
    // that had it last, or the first one; a focus already in the window stays.
    void GiveFocus();

    bool startAtFirstControl_ = false;
};

inline WebFormImpl& WebImpl(const TForm& form) {
    return static_cast<WebFormImpl&>(form.Impl());
}

} // namespace platform
