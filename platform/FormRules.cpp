#include "FormRules.h"

#include "platform/ErrorReport.h"
#include "platform/Guard.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// How long after a restore the window system may still activate the restored window on its
// own; on a busy machine the window manager can take seconds.
constexpr std::chrono::seconds kRestoreSettles{3};

template <class T> void Erase(std::vector<T>& items, const T& item) {
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

} // namespace

Spot CentredIn(const Area& workArea, Extent outer) {
    return {workArea.left + std::max(0, (workArea.width - outer.width) / 2),
            workArea.top + std::max(0, (workArea.height - outer.height) / 2)};
}

FormImpl::FormImpl(TForm& owner) : form(owner) {
    if (Application != nullptr) {
        Application->Impl().FormMade(*this);
    }
}

FormImpl::~FormImpl() {
    if (Application != nullptr) {
        Application->Impl().FormGone(*this);
    }
}

ApplicationImpl::~ApplicationImpl() = default;

void ApplicationImpl::MinimiseAlong(const std::vector<FormImpl*>& along, bool minimised) {
    for (FormImpl* window : along) {
        window->SetMinimised(minimised);
    }
}

void ApplicationImpl::Show(FormImpl& window) {
    if (!window.shown) {
        RunGuarded(window.form.OnShow);
        if (!window.placed) {
            window.PlaceInTheMiddle();
            window.placed = true;
        }
        // Every showing starts at the top of the tab order, as the first one does: the control
        // that had the focus when the window went may be hidden since, or stand for an action
        // already done (the button that closed it).
        window.StartAtFirstControl();
        window.shown = true;
        window.ShowNative();
    }
    if (window.IsMinimised()) {
        window.SetMinimised(false);
    }
    window.Raise();
    window.Activate();
    BroughtToFront(window);
}

void ApplicationImpl::Hide(FormImpl& window) {
    if (!window.shown) {
        return;
    }
    RunGuarded(window.form.OnHide);
    const bool wasActive = window.IsActive();
    window.shown = false;
    window.HideNative();
    if (wasActive) {
        ActivateTopmostBut(&window);
    }
}

void ApplicationImpl::Close(FormImpl& window) {
    RunGuarded(window.form.OnClose);
    if (mainForm == &window.form) {
        Application->Terminate();
    } else {
        Hide(window);
    }
}

void ApplicationImpl::BroughtToFront(FormImpl& window) {
    Erase(frontToBack_, &window);
    frontToBack_.insert(frontToBack_.begin(), &window);
    // The window system activates the window it restores, at once or a little later, even
    // after the one that was active before the minimise has taken the activation back: that one
    // takes it back again from the first activation of another window soon after the restore.
    // Its own activation leaves that pending; later ones are the user's.
    if (activeAfterRestore_ == nullptr) {
        return;
    }
    if (std::chrono::steady_clock::now() - restoredAt_ > kRestoreSettles) {
        activeAfterRestore_ = nullptr;
    } else if (activeAfterRestore_ != &window) {
        ActivateLater(std::exchange(activeAfterRestore_, nullptr));
    }
}

void ApplicationImpl::MinimisedChanged(FormImpl& window, bool minimised) {
    if (minimised) {
        // Read before the window system hands the activation on to another window.
        for (FormImpl* other : alive_) {
            if (other->IsActive()) {
                activeAtMinimise_ = other;
            }
        }
    } else {
        activeAfterRestore_ = std::exchange(activeAtMinimise_, nullptr);
        restoredAt_ = std::chrono::steady_clock::now();
        if (activeAfterRestore_ != nullptr) {
            ActivateLater(activeAfterRestore_);
        }
    }
    // The main window stands for the whole program: its windows go and come back with it.
    if (&window.form != mainForm) {
        return;
    }
    if (minimised) {
        minimisedWithMain_.clear();
        for (FormImpl* other : alive_) {
            if (other != &window && other->shown && !other->IsMinimised()) {
                minimisedWithMain_.push_back(other);
            }
        }
        MinimiseAlong(minimisedWithMain_, true);
    } else {
        MinimiseAlong(std::exchange(minimisedWithMain_, {}), false);
    }
}

void ApplicationImpl::ActivateTopmostBut(const FormImpl* window) {
    for (FormImpl* other : frontToBack_) {
        if (other != window && other->shown && !other->IsMinimised()) {
            other->Activate();
            return;
        }
    }
}

void ApplicationImpl::ActivateLater(FormImpl* window) {
    Later([this, window] {
        if (Alive(window) && window->shown && window->CanActivate() && !window->IsActive()) {
            window->Raise();
            window->Activate();
        }
    });
}

bool ApplicationImpl::Alive(const FormImpl* window) const {
    return std::find(alive_.begin(), alive_.end(), window) != alive_.end();
}

void ApplicationImpl::Adopt(std::unique_ptr<TForm> form, std::function<void()> clearReference) {
    TForm& created = *form;
    forms_.push_back({std::move(form), std::move(clearReference)});
    RunGuarded(created.OnCreate);
    if (mainForm == nullptr) {
        mainForm = &created;
    }
}

// The reference goes first: nothing that runs while the form is destroyed finds it.
void ApplicationImpl::DestroyForms() {
    mainForm = nullptr;
    while (!forms_.empty()) {
        OwnedForm last = std::move(forms_.back());
        forms_.pop_back();
        if (last.clearReference) {
            last.clearReference();
        }
        last.form.reset();
    }
    terminated = false;
}

void ApplicationImpl::FormMade(FormImpl& window) {
    alive_.push_back(&window);
}

void ApplicationImpl::FormGone(FormImpl& window) {
    Erase(alive_, &window);
    Erase(frontToBack_, &window);
    Erase(minimisedWithMain_, &window);
    if (activeAtMinimise_ == &window) {
        activeAtMinimise_ = nullptr;
    }
    if (activeAfterRestore_ == &window) {
        activeAfterRestore_ = nullptr;
    }
    if (mainForm == &window.form) {
        mainForm = nullptr;
    }
}

std::vector<FormImpl*> ApplicationImpl::Block(BoxBlocks blocks, FormImpl* owner) {
    std::vector<FormImpl*> blocked;
    if (blocks == BoxBlocks::TheProgram) {
        // Hidden ones too: a form shown while the box is open (by a timer) waits for it as well.
        blocked = alive_;
    } else if (owner != nullptr) {
        blocked.push_back(owner);
    }
    for (FormImpl* window : blocked) {
        if (window->blockedBy++ == 0) {
            window->SetBlocked(true);
        }
    }
    return blocked;
}

void ApplicationImpl::Unblock(const std::vector<FormImpl*>& blocked) {
    for (FormImpl* window : blocked) {
        if (Alive(window) && --window->blockedBy == 0) {
            window->SetBlocked(false);
        }
    }
}

FormImpl* ApplicationImpl::ActiveForm() const {
    for (FormImpl* window : alive_) {
        if (window->IsActive()) {
            return window;
        }
    }
    return nullptr;
}

void ApplicationImpl::ActivateAfterBox(FormImpl* active) {
    if (Alive(active) && active->shown && !active->IsMinimised() && active->blockedBy == 0) {
        active->Raise();
        active->Activate();
    } else {
        ActivateTopmostBut(nullptr);
    }
}

// Read before the box takes the activation; the window system's own hand-back when the box
// goes is not relied on: it may pick another window, or none.
ModalBox::ModalBox(BoxBlocks blocks, FormImpl* owner) {
    if (Application == nullptr) {
        return;
    }
    active_ = Application->Impl().ActiveForm();
    blocked_ = Application->Impl().Block(blocks, owner);
}

ModalBox::~ModalBox() {
    if (Application == nullptr) {
        return;
    }
    Application->Impl().Unblock(blocked_);
    if (active_ != nullptr) {
        Application->Impl().ActivateAfterBox(active_);
    }
}

// The vocabulary's rules of a form and an application, the same for every implementation.

TForm::~TForm() = default;

bool TForm::Visible() const {
    return impl_->shown;
}

void TForm::Show() {
    Application->Impl().Show(*impl_);
}

void TForm::Hide() {
    Application->Impl().Hide(*impl_);
}

void TForm::Close() {
    Application->Impl().Close(*impl_);
}

// Activation hands the focus back to the control that had it last, or the first one.
void TForm::SetFocus() {
    impl_->Raise();
    impl_->Activate();
}

TApplication::TApplication(DecimalSeparatorSource readDecimalSeparator)
    : impl_(MakeApplicationImpl(std::move(readDecimalSeparator))) {
    Application = this;
}

TApplication::~TApplication() {
    DestroyForms();
    Application = nullptr;
}

void TApplication::Adopt(std::unique_ptr<TForm> form, std::function<void()> clearReference) {
    impl_->Adopt(std::move(form), std::move(clearReference));
}

void TApplication::Created(TForm& form) {
    RunGuarded(form.OnCreate);
}

TForm* TApplication::MainForm() const {
    return impl_->mainForm;
}

void TApplication::Run() {
    if (impl_->mainForm != nullptr) {
        impl_->mainForm->Show();
    }
    if (!impl_->terminated) {
        impl_->RunMessages();
    }
}

void TApplication::Terminate() {
    impl_->terminated = true;
    impl_->EndRun();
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

const std::string& TApplication::Title() const {
    return impl_->title;
}

void TApplication::DestroyForms() {
    impl_->DestroyForms();
}

} // namespace platform
