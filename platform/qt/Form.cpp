#include "platform/Form.h"

#include "ApplicationImpl.h"
#include "FormImpl.h"
#include "WindowPlacement.h"
#include "platform/Application.h"
#include "platform/Guard.h"

#include <QPalette>

namespace platform {

namespace {

// The first control of the window's tab order that can take the focus now.
QWidget* FirstControl(QWidget& window) {
    for (QWidget* widget = window.nextInFocusChain(); widget != &window;
         widget = widget->nextInFocusChain()) {
        if (widget->window() == &window && widget->isVisibleTo(&window) && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus) != 0) {
            return widget;
        }
    }
    return nullptr;
}

} // namespace

TForm::TForm() : impl_(std::make_unique<FormImpl>(*this)) {
    SetContainer(impl_->ClientArea());
    SetBorderStyle(TBorderStyle::Single);
    // Until the design sets its own: an empty window could not be activated.
    SetClientSize(320, 240);
}

TForm::~TForm() = default;

bool TForm::Visible() const {
    return impl_->shown;
}

void TForm::SetCaption(const std::string& caption) {
    impl_->setWindowTitle(QString::fromStdString(caption));
}

std::string TForm::Caption() const {
    return impl_->windowTitle().toStdString();
}

void TForm::SetClientSize(int width, int height) {
    impl_->ClientArea().setFixedSize(width, height);
}

void TForm::SetBorderStyle(TBorderStyle style) {
    if (style == TBorderStyle::None) {
        impl_->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    } else {
        impl_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint);
    }
}

void TForm::SetFont(const TFont& font) {
    impl_->setFont(ToQFont(font));
}

void TForm::SetColor(TColor color) {
    QPalette palette = impl_->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    impl_->setPalette(palette);
}

void TForm::Show() {
    if (!impl_->shown) {
        RunGuarded(OnShow);
        if (!impl_->placed) {
            CentreOnDesktop(*impl_);
            impl_->placed = true;
        }
        // Every showing starts at the top of the tab order, as the first one does: the control
        // that had the focus when the window went may be hidden since, or stand for an action
        // already done (the button that closed it).
        if (QWidget* first = FirstControl(*impl_);
            first != nullptr && first != impl_->focusWidget()) {
            first->setFocus(Qt::ActiveWindowFocusReason);
        }
        impl_->shown = true;
        impl_->show();
    }
    if (impl_->isMinimized()) {
        impl_->setWindowState(impl_->windowState() & ~Qt::WindowMinimized);
    }
    impl_->raise();
    impl_->activateWindow();
    Application->Impl().FormBroughtToFront(*this);
}

void TForm::Hide() {
    if (!impl_->shown) {
        return;
    }
    RunGuarded(OnHide);
    const bool wasActive = impl_->isActiveWindow();
    impl_->shown = false;
    impl_->hide();
    if (wasActive) {
        Application->Impl().ActivateTopmostFormBut(*this);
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
    // Activation hands the focus back to the control that had it last, or the first one.
    impl_->raise();
    impl_->activateWindow();
}

void TForm::Update() {
    impl_->repaint();
}

} // namespace platform
