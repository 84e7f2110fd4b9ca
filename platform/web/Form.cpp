#include "platform/Form.h"

#include "WebFormImpl.h"
#include "platform/Application.h"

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
        Application->Impl().BroughtToFront(*this);
    } else if (message.kind == "minimise" || message.kind == "restore") {
        // The rules read who is active before the page hands the activation on.
        const bool minimised = message.kind == "minimise";
        if (minimised) {
            Application->Impl().MinimisedChanged(*this, true);
            SetMinimised(true);
        } else {
            SetMinimised(false);
            Raise();
            Activate();
            Application->Impl().MinimisedChanged(*this, false);
        }
    }
}

bool WebFormImpl::CanActivate() const {
    return shown && !IsMinimised() && blockedBy == 0;
}

void WebFormImpl::PlaceInTheMiddle() {
    Area desktop;
    page::WorkArea(desktop.width, desktop.height);
    Extent outer;
    page::FormExtent(id, outer.width, outer.height);
    const Spot corner = CentredIn(desktop, outer);
    page::MoveForm(id, corner.x, corner.y);
}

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
