#include "platform/Form.h"

#include "WebFormImpl.h"
#include "platform/Application.h"

#include <utility>

namespace platform {

WebFormImpl::WebFormImpl(TForm& owner) : FormImpl(owner), id(page::CreateForm()), clientArea(id) {
    Listen(id, *this);
}

WebFormImpl::~WebFormImpl() {
    StopListening(id);
    page::Remove(id);
}

void WebFormImpl::Handle(const page::Message& message) {
    if (message.kind == "close") {
        form.Close();
    } else if (message.kind == "activated") {
        // The user brought the window to the front (a press, a focus, the window keys).
        Application->Impl().BroughtToFront(*this);
        GiveFocus();
    } else if (message.kind == "minimise" || message.kind == "restore") {
        // The rules read who is active before the page hands the activation on; in the page
        // the rules hand it on, as a window manager does.
        const bool minimised = message.kind == "minimise";
        if (minimised) {
            const bool wasActive = IsActive();
            Application->Impl().MinimisedChanged(*this, true);
            SetMinimised(true);
            if (wasActive) {
                Application->Impl().ActivateTopmostBut(this);
            }
        } else {
            SetMinimised(false);
            Raise();
            Activate();
            Application->Impl().MinimisedChanged(*this, false);
        }
    }
}

// The page is the window system: an activation it makes is one the rules hear of.
void WebFormImpl::Activate() {
    page::ActivateForm(id);
    if (!IsActive()) {
        return;
    }
    GiveFocus();
    Application->Impl().BroughtToFront(*this);
}

void WebFormImpl::GiveFocus() {
    const bool fromTheStart = std::exchange(startAtFirstControl_, false);
    if (!fromTheStart && page::Focused(id)) {
        return;
    }
    int control = fromTheStart ? 0 : page::KeptFocus(id);
    if (control == 0) {
        control = page::FirstControl(id);
    }
    if (control != 0) {
        page::FocusInPlace(control);
    }
}

bool WebFormImpl::CanActivate() const {
    return shown && !IsMinimised() && blockedBy == 0;
}

void WebFormImpl::PlaceInTheMiddle() {
    Area desktop;
    page::WorkArea(desktop.width, desktop.height);
    Extent outer;
    // An element that is not rendered measures 0, so the box has to be displayed by now to be
    // centred by its real size.
    page::FormExtent(id, outer.width, outer.height);
    const Spot corner = CentredIn(desktop, outer);
    page::MoveForm(id, corner.x, corner.y);
}

// impl_ is filled before the body runs, because the calls there take the form's id from it.
TForm::TForm() : impl_(std::make_unique<WebFormImpl>(*this)) {
    SetContainer(WebImpl(*this).clientArea);
    SetBorderStyle(TBorderStyle::Single);
    SetClientSize(320, 240);
}

void TForm::SetCaption(const std::string& caption) {
    WebImpl(*this).caption = caption;
    page::SetFormCaption(WebImpl(*this).id, caption);
}

std::string TForm::Caption() const {
    return WebImpl(*this).caption;
}

void TForm::SetClientSize(int width, int height) {
    page::SetClientSize(WebImpl(*this).id, width, height);
}

void TForm::SetBorderStyle(TBorderStyle style) {
    page::SetFormFramed(WebImpl(*this).id, style == TBorderStyle::Single);
}

void TForm::SetFont(const TFont& font) {
    page::SetFont(WebImpl(*this).id, CssFont(font), CssColor(font.Color));
}

void TForm::SetColor(TColor color) {
    page::SetStyle(WebImpl(*this).id, "--form-colour", CssColor(color));
}

// The page draws the box once the program waits for input, which the splash wait does at once.
void TForm::Update() {}

} // namespace platform
