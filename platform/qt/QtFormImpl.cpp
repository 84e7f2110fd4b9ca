#include "QtFormImpl.h"

#include "WindowPlacement.h"
#include "platform/Application.h"
#include "platform/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWindow>

namespace platform {

namespace {

// Counts the activations asked for, of any window: an older pending one has lapsed.
std::uint64_t lastActivation = 0;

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

// Qt keeps an activation asked for before the window is on the screen and sends it when the map
// comes back; on a busy machine that is after later windows were shown and activated, and the
// window system then brings the earlier window back over them. So the request waits here for
// the window's exposure, and lapses if another window was activated meanwhile.
void QtFormImpl::Activate() {
    ++lastActivation;
    QWindow* handle = windowHandle();
    if (handle != nullptr && !handle->isExposed()) {
        pendingActivation_ = lastActivation;
        handle->removeEventFilter(this);
        handle->installEventFilter(this);
        return;
    }
    pendingActivation_ = 0;
    ActivateNow();
}

// A window hidden while it had the window system's focus keeps it there, so asking again after
// its next showing changes nothing and Qt's own active window would stay empty: it is told so.
void QtFormImpl::ActivateNow() {
    activateWindow();
    if (!isActiveWindow() && QGuiApplication::focusWindow() == windowHandle()) {
        QApplication::setActiveWindow(this);
    }
}

bool QtFormImpl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose && pendingActivation_ != 0 &&
        windowHandle()->isExposed()) {
        const bool stillTheLatest = pendingActivation_ == lastActivation;
        pendingActivation_ = 0;
        if (stillTheLatest && isVisible()) {
            ActivateNow();
        }
    }
    return QWidget::eventFilter(watched, event);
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
