#include "WindowPlacement.h"

#include "FrameExtents.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

// The client area's place that puts the whole frame in the middle of the desktop.
void PlaceInTheMiddle(QWidget& window, const QMargins& frame) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect desktop = screen->availableGeometry();
    const QSize whole = window.size().grownBy(frame);
    const QPoint frameCorner(desktop.left() + std::max(0, (desktop.width() - whole.width()) / 2),
                             desktop.top() + std::max(0, (desktop.height() - whole.height()) / 2));
    window.setGeometry(QRect(frameCorner + QPoint(frame.left(), frame.top()), window.size()));
}

// When the window manager had no answer before mapping: the frame is on by the window's first
// exposure, which comes before anything is painted in it, and the window is placed again.
class PlaceAgainWhenFramed : public QObject {
public:
    explicit PlaceAgainWhenFramed(QWidget& window)
        : QObject(window.windowHandle()), window_(&window) {
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_ != nullptr &&
            window_->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            PlaceInTheMiddle(*window_, QtFrameMargins(*window_));
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
};

} // namespace

void CentreOnDesktop(QWidget& window) {
    window.adjustSize();
    const std::optional<QMargins> frame = FrameExtents(window);
    PlaceInTheMiddle(window, frame.value_or(QtFrameMargins(window)));
    if (!frame) {
        new PlaceAgainWhenFramed(window);
    }
}

} // namespace platform
