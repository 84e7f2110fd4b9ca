/*
 * Centres a window, frame included, in the primary screen's available area, or leaves it alone
 * when there is no screen.
 */
#include "WindowPlacement.h"

#include "FrameExtents.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace platform {

void CentreOnDesktop(QWidget& window) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    window.adjustSize();
    const QMargins frame = FrameExtents(window);
    const QRect desktop = screen->availableGeometry();
    const QSize whole = window.size().grownBy(frame);
    const QPoint frameCorner(desktop.left() + std::max(0, (desktop.width() - whole.width()) / 2),
                             desktop.top() + std::max(0, (desktop.height() - whole.height()) / 2));
    // setGeometry places the area inside the frame, so the margins are added: a frame corner at
    // 100, 50 with margins 8 and 30 gives 108, 80.
    window.setGeometry(QRect(frameCorner + QPoint(frame.left(), frame.top()), window.size()));
}

} // namespace platform
