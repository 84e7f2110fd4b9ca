#include "platform/Application.h"

#include "ApplicationImpl.h"
#include "FormImpl.h"
#include "Page.h"
#include "WebImpl.h"
#include "platform/ErrorReport.h"
#include "platform/Guard.h"

#include <utility>

namespace platform {

TApplication* Application = nullptr;

void Deliver(const page::Message& message);

namespace {

// A message for no element is the application's: the browser's language changed, or a box was
// answered (which only wakes the box's wait).
void Dispatch(ApplicationImpl& application, const page::Message& message) {
    if (message.target == 0) {
        if (message.kind == "language") {
            application.decimalSeparator = application.readDecimalSeparator();
        }
        return;
    }
    // Input already queued for a window that a box has blocked since is dropped, as the
    // window system drops input to a disabled window.
    if (page::Blocked(message.target)) {
        return;
    }
    Deliver(message);
}

} // namespace

TApplication::TApplication(DecimalSeparatorSource readDecimalSeparator)
    : impl_(std::make_unique<ApplicationImpl>()) {
    impl_->readDecimalSeparator = std::move(readDecimalSeparator);
    impl_->decimalSeparator = impl_->readDecimalSeparator();
    Application = this;
}

// The run is over when the application goes: the page says so.
TApplication::~TApplication() {
    DestroyForms();
    Application = nullptr;
    page::ShowEnded();
}

// The page serves the program icon as a file beside the program.
void TApplication::Initialize() {
    impl_->hasIcon = true;
}

void TApplication::SetTitle(const std::string& title) {
    impl_->title = title;
    page::SetDocumentTitle(title);
}

const std::string& TApplication::Title() const {
    return impl_->title;
}

TIcon TApplication::Icon() const {
    if (!impl_->hasIcon) {
        return {};
    }
    auto icon = std::make_shared<IconImpl>();
    icon->source = "icon.png";
    return TIcon(std::move(icon));
}

void TApplication::Adopt(std::unique_ptr<TForm> form, std::function<void()> clearReference) {
    TForm& created = *form;
    impl_->forms.push_back({std::move(form), std::move(clearReference)});
    Created(created);
    if (impl_->mainForm == nullptr) {
        impl_->mainForm = &created;
        page::SetMainForm(created.Impl().id);
    }
}

void TApplication::Created(TForm& form) {
    RunGuarded(form.OnCreate);
}

TForm* TApplication::MainForm() const {
    return impl_->mainForm;
}

void TApplication::ProcessMessages() {
    page::Message message;
    while (page::YieldAndTake(message)) {
        Dispatch(*impl_, message);
    }
}

void TApplication::HandleMessage() {
    Dispatch(*impl_, page::WaitMessage());
}

void TApplication::Run() {
    if (impl_->mainForm != nullptr) {
        impl_->mainForm->Show();
    }
    while (!impl_->terminated) {
        HandleMessage();
    }
}

void TApplication::Terminate() {
    impl_->terminated = true;
}

bool TApplication::Terminated() const {
    return impl_->terminated;
}

void TApplication::ShowException(const std::string& message) {
    ShowErrorReport(impl_->title, message);
}

char TApplication::DecimalSeparator() const {
    return impl_->decimalSeparator;
}

void TApplication::DestroyForms() {
    impl_->mainForm = nullptr;
    while (!impl_->forms.empty()) {
        ApplicationImpl::OwnedForm last = std::move(impl_->forms.back());
        impl_->forms.pop_back();
        if (last.clearReference) {
            last.clearReference();
        }
    }
    impl_->terminated = false;
}

} // namespace platform
