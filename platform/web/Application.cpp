#include "platform/Application.h"

#include "Page.h"
#include "WebApplicationImpl.h"
#include "WebFormImpl.h"
#include "platform/Guard.h"

#include <utility>

namespace platform {

TApplication* Application = nullptr;

void Deliver(const page::Message& message);

namespace {

// A message for no element is the application's: the browser's language changed, something
// was to run later, or a box was answered (which only wakes the box's wait).
void Dispatch(WebApplicationImpl& application, const page::Message& message) {
    if (message.target == 0) {
        if (message.kind == "language") {
            application.decimalSeparator = application.readDecimalSeparator();
        } else if (message.kind == "later") {
            const auto found = application.later.find(message.a[0]);
            if (found != application.later.end()) {
                const std::function<void()> action = std::move(found->second);
                application.later.erase(found);
                RunGuarded(action);
            }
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

void WebApplicationImpl::Later(std::function<void()> action) {
    const int number = ++nextLater;
    later[number] = std::move(action);
    page::PostLater(number);
}

void WebApplicationImpl::RunMessages() {
    while (!terminated) {
        Application->HandleMessage();
    }
}

WebApplicationImpl::WebApplicationImpl(DecimalSeparatorSource readSeparator)
    : readDecimalSeparator(std::move(readSeparator)) {
    decimalSeparator = readDecimalSeparator();
}

// The run is over when the application goes: the page says so.
WebApplicationImpl::~WebApplicationImpl() {
    page::ShowEnded();
}

std::unique_ptr<ApplicationImpl> MakeApplicationImpl(DecimalSeparatorSource readSeparator) {
    return std::make_unique<WebApplicationImpl>(std::move(readSeparator));
}

// The page serves the program icon as a file beside the program.
void TApplication::Initialize() {
    WebImpl(*this).hasIcon = true;
}

void TApplication::SetTitle(const std::string& title) {
    impl_->title = title;
    page::SetDocumentTitle(title);
}

TIcon TApplication::Icon() const {
    if (!WebImpl(*this).hasIcon) {
        return {};
    }
    auto icon = std::make_shared<IconImpl>();
    icon->source = "icon.png";
    return TIcon(std::move(icon));
}

void TApplication::ProcessMessages() {
    page::Message message;
    while (page::YieldAndTake(message)) {
        Dispatch(WebImpl(*this), message);
    }
}

void TApplication::HandleMessage() {
    Dispatch(WebImpl(*this), page::WaitMessage());
}

} // namespace platform
