#include "platform/Form.h"

#include "FormImpl.h"
#include "platform/Application.h"
#include "platform/Guard.h"

namespace platform {

FormImpl::FormImpl(TForm& form) : id(page::CreateForm()), clientArea(id), form_(form) {
    Listen(id, *this);
}

FormImpl::~FormImpl() {
    StopListening(id);
    page::Remove(id);
}

void FormImpl::Handle(const page::Message& message) {
    if (message.kind == "close") {
        form_.Close();
    }
}

TForm::TForm() : impl_(std::make_unique<FormImpl>(*this)) {
    SetContainer(impl_->clientArea);
    SetBorderStyle(TBorderStyle::Single);
    SetClientSize(320, 240);
}

TForm::~TForm() = default;

bool TForm::Visible() const {
    return impl_->shown;
}

void TForm::SetCaption(const std::string& caption) {
    impl_->caption = caption;
    page::SetFormCaption(impl_->id, caption);
}

std::string TForm::Caption() const {
    return impl_->caption;
}

void TForm::SetClientSize(int width, int height) {
    page::SetClientSize(impl_->id, width, height);
}

void TForm::SetBorderStyle(TBorderStyle style) {
    page::SetFormFramed(impl_->id, style == TBorderStyle::Single);
}

void TForm::SetFont(const TFont& font) {
    page::SetFont(impl_->id, CssFont(font), CssColor(font.Color));
}

void TForm::SetColor(TColor color) {
    page::SetStyle(impl_->id, "--form-colour", CssColor(color));
}

// The page draws the box once the program waits for input, which the splash wait does at once.
void TForm::Update() {}

void TForm::Show() {
    if (!impl_->shown) {
        RunGuarded(OnShow);
        impl_->shown = true;
        page::ShowForm(impl_->id, true);
        if (!impl_->placed) {
            page::CentreForm(impl_->id);
            impl_->placed = true;
        }
        // Every showing starts at the top of the tab order, as the first one does.
        page::FocusFirst(impl_->id);
    }
    page::ActivateForm(impl_->id);
}

void TForm::Hide() {
    if (!impl_->shown) {
        return;
    }
    RunGuarded(OnHide);
    const bool wasActive = page::FormActive(impl_->id);
    impl_->shown = false;
    page::ShowForm(impl_->id, false);
    if (wasActive) {
        page::ActivateTopmostFormBut(impl_->id);
    }
}

void TForm::Close() {
    RunGuarded(OnClose);
    if (Application->MainForm() == this) {
        Application->Terminate();
    } else {
        Hide();
    }
}

void TForm::SetFocus() {
    page::ActivateForm(impl_->id);
}

} // namespace platform
