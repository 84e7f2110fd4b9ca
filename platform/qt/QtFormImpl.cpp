#include "QtFormImpl.h"

#include "WindowPlacement.h"
#include "platform/Application.h"
#include "platform/Form.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QVBoxLayout>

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

QtFormImpl::QtFormImpl(TForm& owner) : FormImpl(owner), client_(new ContainerImpl(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The client size is fixed, and the window takes exactly its client area and menu bar.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(client_);
}

void QtFormImpl::SetMenuBar(QMenuBar* menuBar) {
    layout()->setMenuBar(menuBar);
}

void QtFormImpl::SetMinimised(bool minimised) {
    setWindowState(minimised ? windowState() | Qt::WindowMinimized
                             : windowState() & ~Qt::WindowMinimized);
}

// The focus widget of a hidden window is the one its activation gives the focus to.
void QtFormImpl::StartAtFirstControl() {
    if (QWidget* first = FirstControl(*this); first != nullptr && first != focusWidget()) {
        first->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void QtFormImpl::PlaceInTheMiddle() {
    CentreOnDesktop(*this);
}

void QtFormImpl::closeEvent(QCloseEvent* event) {
    // The window system asks; the form decides, and Qt itself never closes a form.
    event->ignore();
    form.Close();
}

void QtFormImpl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        Application->Impl().BroughtToFront(*this);
    } else if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        const bool wasMinimised = change->oldState().testFlag(Qt::WindowMinimized);
        const bool isMinimised = windowState().testFlag(Qt::WindowMinimized);
        if (isMinimised != wasMinimised) {
            Application->Impl().MinimisedChanged(*this, isMinimised);
        }
    }
    QWidget::changeEvent(event);
}

} // namespace platform
