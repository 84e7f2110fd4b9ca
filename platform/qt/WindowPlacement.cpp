#include "WindowPlacement.h"

#include "FrameExtents.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The frame that the last framed window got: every framed window of the program wears the same
// one, so a window shown before its manager has framed it is placed by it at once.
std::optional<QMargins> lastFrame;

bool Framed(const QWidget& window) {
    return !window.windowFlags().testFlag(Qt::FramelessWindowHint);
}

// The middle of the work area, not of the whole desktop: a panel that reserves space would
// otherwise cover the top or the bottom of a tall window (its title bar, its buttons), which is
// worse than a window that stands half a panel's height off the desktop's middle.
//
// Everything is reckoned in the screen's own pixels, in which the window manager's frame and
// work area come, and only the result goes back to Qt's device-independent pixels: at a scale
// of 1.5 or 2 a frame in one unit and a window in the other would land a title bar's fraction
// too low. A window larger than the work area stands at its top-left corner.
void PlaceInTheMiddle(QWidget& window, const QMargins& frame) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const qreal ratio = screen->devicePixelRatio();
    const QRect area = NativeWorkArea(*screen);
    const QSize client(static_cast<int>(std::lround(window.width() * ratio)),
                       static_cast<int>(std::lround(window.height() * ratio)));
    const QSize whole = client.grownBy(frame);
    const QPoint clientCorner(
        area.left() + std::max(0, (area.width() - whole.width()) / 2) + frame.left(),
        area.top() + std::max(0, (area.height() - whole.height()) / 2) + frame.top());
    const QPoint origin = screen->geometry().topLeft();
    const QPoint corner(
        origin.x() + static_cast<int>(std::lround((clientCorner.x() - origin.x()) / ratio)),
        origin.y() + static_cast<int>(std::lround((clientCorner.y() - origin.y()) / ratio)));
    window.setGeometry(QRect(corner, window.size()));
}

// Until the window manager has framed the window, which some do only after mapping: at the
// first exposure and at every move that the framing brings, the window is placed again by the
// frame it has then, once the frame is known and differs from the one it was placed by.
class PlaceAgainWhenFramed : public QObject {
public:
    PlaceAgainWhenFramed(QWidget& window, std::optional<QMargins> placedBy)
        : QObject(window.windowHandle()), window_(&window), placedBy_(placedBy) {
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() != QEvent::Expose && event->type() != QEvent::Move) ||
            window_ == nullptr || !window_->windowHandle()->isExposed()) {
            return false;
        }
        const std::optional<QMargins> frame = NativeFrameExtents(*window_);
        if (!frame) {
            return false;
        }
        lastFrame = frame;
        watched->removeEventFilter(this);
        if (frame != placedBy_) {
            PlaceInTheMiddle(*window_, *frame);
        }
        deleteLater();
        return false;
    }

private:
    QPointer<QWidget> window_;
    std::optional<QMargins> placedBy_;
};

} // namespace

void CentreOnDesktop(QWidget& window) {
    window.adjustSize();
    if (!Framed(window)) {
        window.winId();
        PlaceInTheMiddle(window, QMargins());
        return;
    }
    const std::optional<QMargins> known = NativeFrameExtents(window);
    const std::optional<QMargins> guess = known ? known : lastFrame;
    PlaceInTheMiddle(window, guess.value_or(QMargins()));
    if (!known) {
        new PlaceAgainWhenFramed(window, guess);
    }
}

} // namespace platform
