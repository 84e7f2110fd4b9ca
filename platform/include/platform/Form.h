// A form: one top-level window of the program, built hidden and owned by the application.
//
// Handlers run only on the transitions the program makes, never on the window system's own
// showing and hiding (minimise, restore):
//   Show  - hidden: OnShow runs inside the call, before the window appears (the first showing
//           also centres it on the desktop); then the window is shown, raised and activated,
//           with the focus on the first control of its tab order.
//           Already visible: brought to the front only.
//   Hide  - visible: OnHide runs inside the call, then the window goes; activation passes to
//           the topmost other visible window of the program.
//   Close - from the title bar, the system menu or a handler: OnClose first; then the main
//           window ends the run (it is not hidden) and any other window is hidden as by Hide.
//           Closing never destroys a window.
// Restoring a minimised window gives the activation back to the window that was active when it
// was minimised.
// Every handler runs guarded: a failure is reported and the operation goes on.
//
// Under Wayland the compositor, not the program, places windows and decides which one is
// active: the centring and the activation (on Show, after Hide, after a restore) hold on X11 and
// Windows; under Wayland the window is asked for them, and what the compositor does is its own.
// The handlers, the focus within a window and everything else hold everywhere.
#pragma once

#include "platform/Control.h"
#include "platform/Font.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// The implementation's own side of a form: the rules every implementation shares, over what its
// window system does.
class FormImpl;

enum class TBorderStyle {
    Single, // fixed frame: caption, system menu, close and minimise buttons; no resize
    None,   // no frame and no title bar
};

class TForm : public TWinControl {
public:
    TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;
    virtual ~TForm();

    std::function<void()> OnCreate;
    std::function<void()> OnShow;
    std::function<void()> OnHide;
    std::function<void()> OnClose;

    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetClientSize(int width, int height);
    void SetBorderStyle(TBorderStyle style);
    void SetFont(const TFont& font);
    void SetColor(TColor color);

    void Show();
    void Hide();
    void Close();
    void SetFocus();
    void Update();
    // Shown by Show and not hidden since (a minimised window stays visible).
    bool Visible() const;

    // The implementation's side, for the layer's own use and for its tests.
    FormImpl& Impl() const { return *impl_; }

private:
    std::unique_ptr<FormImpl> impl_;
};

} // namespace platform
