#include "ModalFront.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#ifdef LEONTIEF_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace platform {

namespace {

// The box's own windows (it and what it opens) are not blocked by it; an application-modal box
// blocks every other window, a window-modal one its owners.
bool BlockedBy(const QWindow* window, const QWindow* modal) {
    for (const QWindow* own = window; own != nullptr; own = own->transientParent()) {
        if (own == modal) {
            return false;
        }
    }
    if (modal->modality() == Qt::ApplicationModal) {
        return true;
    }
    for (const QWindow* owner = modal->transientParent(); owner != nullptr;
         owner = owner->transientParent()) {
        if (owner == window) {
            return true;
        }
    }
    return false;
}

// Later, from the event loop: the window manager acts on the click or activation first, and Qt
// has read the click's time, which a window manager wants before it hands the focus on.
void BringModalBoxToFront() {
    QTimer::singleShot(0, [] {
        QPointer<QWindow> modal = QGuiApplication::modalWindow();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        // The box and the windows it is modal to come back together.
        for (QWindow* window = modal; window != nullptr; window = window->transientParent()) {
            if (window->windowStates().testFlag(Qt::WindowMinimized)) {
                window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
                window->showNormal();
            }
        }
        modal->raise();
        modal->requestActivate();
    });
}

void WindowTouched(QWindow* window) {
    const QWindow* modal = QGuiApplication::modalWindow();
    if (window != nullptr && modal != nullptr && BlockedBy(window, modal)) {
        BringModalBoxToFront();
    }
}

class ModalFrontKeeper : public QObject, public QAbstractNativeEventFilter {
public:
    ModalFrontKeeper() {
        QCoreApplication::instance()->installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ModalFrontKeeper() override {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        QCoreApplication::instance()->removeEventFilter(this);
    }

protected:
    // Where Qt itself lets a blocked window become active, or restores it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate && event->type() != QEvent::WindowStateChange) {
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || !widget->isWindow()) {
            return false;
        }
        if (!widget->isMinimized()) {
            WindowTouched(widget->windowHandle());
        } else if (widget->windowHandle() == QGuiApplication::modalWindow()) {
            // A box has no minimise function. A window manager may minimise it anyway, and
            // openbox then takes the window the box is modal to along (it iconifies a window
            // together with its transients, starting from the topmost one): both come back.
            BringModalBoxToFront();
        }
        return false;
    }

    // Under X11 Qt keeps a blocked window's clicks and focus to itself, and its own hand-over
    // of the focus to the box may be refused by the window manager: watch them at the source.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
#ifdef LEONTIEF_HAVE_XCB
        if (eventType != "xcb_generic_event_t" || QGuiApplication::modalWindow() == nullptr) {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t target = XCB_WINDOW_NONE;
        switch (event->response_type & 0x7f) {
        case XCB_BUTTON_PRESS:
            target = reinterpret_cast<const xcb_button_press_event_t*>(event)->event;
            break;
        case XCB_FOCUS_IN:
            target = reinterpret_cast<const xcb_focus_in_event_t*>(event)->event;
            break;
        case XCB_MAP_NOTIFY:
            target = reinterpret_cast<const xcb_map_notify_event_t*>(event)->window;
            break;
        default:
            return false;
        }
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->handle() != nullptr && window->winId() == target) {
                WindowTouched(window);
                break;
            }
        }
#else
        Q_UNUSED(eventType);
        Q_UNUSED(message);
#endif
        return false;
    }
};

} // namespace

std::unique_ptr<QObject> KeepModalBoxesInFront() {
    return std::make_unique<ModalFrontKeeper>();
}

} // namespace platform
