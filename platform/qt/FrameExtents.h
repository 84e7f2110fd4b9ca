// The frame the window manager puts round a top-level window and the work area it leaves, in
// the screen's own pixels, so that a window is placed by its whole frame at every scale. Private
// to the layer.
#pragma once

#include <QMargins>
#include <QRect>

#include <optional>

class QScreen;
class QWidget;
#ifdef LEONTIEF_HAVE_XCB
struct xcb_connection_t;
#endif

namespace platform {

#ifdef LEONTIEF_HAVE_XCB
// The X server connection of Qt's X11 platform, or none on any other.
xcb_connection_t* X11Connection();
#endif

// On X11 the window manager's _NET_FRAME_EXTENTS of the window, read at once, never waited for:
// none while it has not framed the window yet (some managers frame only after mapping).
// Elsewhere the margins Qt reports, in device pixels.
std::optional<QMargins> NativeFrameExtents(QWidget& window);

// The screen's area for windows, without the panels' reserved space: on X11 the window manager's
// _NET_WORKAREA when it covers this screen, elsewhere Qt's available geometry in device pixels.
QRect NativeWorkArea(const QScreen& screen);

} // namespace platform
