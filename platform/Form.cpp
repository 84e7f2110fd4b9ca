#include "Form.h"

#include "Application.h"
#include "FormWindow.h"
#include "Guard.h"
#include "WindowPlacement.h"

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

TForm::TForm() : window_(new FormWindow(*this)) {
    SetContainer(window_->ClientArea());
    SetBorderStyle(TBorderStyle::Single);
    // Until the design sets its own: an empty window could not be activated.
    SetClientSize(320, 240);
}

TForm::~TForm() {
    if (Application != nullptr) {
        Application->FormDestroyed(*this);
    }
    delete window_;
}

QWidget* TForm::Handle() const {
    return window_;
}

void TForm::SetCaption(const std::string& caption) {
    window_->setWindowTitle(QString::fromStdString(caption));
}

std::string TForm::Caption() const {
    return window_->windowTitle().toStdString();
}

void TForm::SetClientSize(int width, int height) {
    window_->ClientArea()->setFixedSize(width, height);
}

void TForm::SetBorderStyle(TBorderStyle style) {
    if (style == TBorderStyle::None) {
        window_->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    } else {
        window_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                Qt::WindowCloseButtonHint);
    }
}

void TForm::SetFont(const TFont& font) {
    window_->setFont(ToQFont(font));
}

void TForm::SetColor(TColor color) {
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    window_->setPalette(palette);
}

void TForm::Show() {
    if (!visible_) {
        RunGuarded(OnShow);
        if (!placed_) {
            CentreOnDesktop(*window_);
            placed_ = true;
        }
        // Every showing starts at the top of the tab order, as the first one does: the control
        // that had the focus when the window went may be hidden since, or stand for an action
        // already done (the button that closed it).
        if (QWidget* first = FirstControl(*window_);
            first != nullptr && first != window_->focusWidget()) {
            first->setFocus(Qt::ActiveWindowFocusReason);
        }
        visible_ = true;
        window_->show();
    }
    if (window_->isMinimized()) {
        window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    }
    window_->raise();
    window_->activateWindow();
    Application->FormBroughtToFront(*this);
}

void TForm::Hide() {
    if (!visible_) {
        return;
    }
    RunGuarded(OnHide);
    const bool wasActive = window_->isActiveWindow();
    visible_ = false;
    window_->hide();
    if (wasActive) {
        Application->ActivateTopmostFormBut(*this);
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
    window_->raise();
    window_->activateWindow();
}

void TForm::Update() {
    window_->repaint();
}

} // namespace platform
