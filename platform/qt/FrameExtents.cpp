/*
 * Measures window frames and work areas in the screen's own pixels. With an X11 connection the
 * figures come from window manager properties, read through Atom and Cardinals by blocking round
 * trips to the server; without one they come from Qt and are scaled by the device pixel ratio. A
 * missing frame property yields no value, whereas a missing or unusable work area falls back to
 * Qt's.
 */
#include "FrameExtents.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#ifdef LEONTIEF_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>
#endif

namespace platform {

namespace {

// Qt's device-independent pixels to the screen's: a screen's origin is the same in both.
QRect ToNative(const QRect& rect, const QScreen& screen) {
    const qreal ratio = screen.devicePixelRatio();
    const QPoint origin = screen.geometry().topLeft();
    // Only the offset from the screen's origin is scaled. At ratio 2 on a screen starting at
    // (1920, 0), the point (1930, 20) becomes (1940, 40).
    const QPoint topLeft = origin + (rect.topLeft() - origin) * ratio;
    return QRect(topLeft, (rect.size() * ratio));
}

#ifdef LEONTIEF_HAVE_XCB

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    // The 1 asks for existing atoms only, so a name the server has never seen gives XCB_ATOM_NONE
    // instead of being created.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// The 32-bit values of a window's property, at most `count` of them.
std::vector<uint32_t> Cardinals(xcb_connection_t* connection, xcb_window_t window,
                                const char* property, uint32_t count) {
    const xcb_atom_t atom = Atom(connection, property);
    if (atom == XCB_ATOM_NONE) {
        return {};
    }
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, atom, XCB_ATOM_CARDINAL, 0, count);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::vector<uint32_t> values;
    if (reply != nullptr && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // The length is in bytes, so 16 bytes make 4 values. They are copied out because the reply
        // is freed below.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

xcb_window_t RootWindow(xcb_connection_t* connection) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen != nullptr ? screen->root : xcb_window_t{XCB_WINDOW_NONE};
}

#endif

} // namespace

#ifdef LEONTIEF_HAVE_XCB
xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}
#endif

std::optional<QMargins> NativeFrameExtents(QWidget& window) {
    // Asking for the id makes Qt create the native window, without which windowHandle() below
    // could be null.
    window.winId();
#ifdef LEONTIEF_HAVE_XCB
    if (xcb_connection_t* connection = X11Connection()) {
        // Left, right, top, bottom.
        const std::vector<uint32_t> values = Cardinals(
            connection, static_cast<xcb_window_t>(window.winId()), "_NET_FRAME_EXTENTS", 4);
        if (values.size() != 4) {
            return std::nullopt;
        }
        // QMargins takes left, top, right, bottom, so the middle values swap: 1, 2, 30, 4 becomes
        // (1, 30, 2, 4).
        return QMargins(static_cast<int>(values[0]), static_cast<int>(values[2]),
                        static_cast<int>(values[1]), static_cast<int>(values[3]));
    }
#endif
    QWindow* handle = window.windowHandle();
    return handle->frameMargins() * handle->devicePixelRatio();
}

QRect NativeWorkArea(const QScreen& screen) {
    const QRect native = ToNative(screen.geometry(), screen);
#ifdef LEONTIEF_HAVE_XCB
    if (xcb_connection_t* connection = X11Connection()) {
        // x, y, width, height of the first desktop's work area, over all screens.
        const std::vector<uint32_t> values =
            Cardinals(connection, RootWindow(connection), "_NET_WORKAREA", 4);
        if (values.size() == 4) {
            const QRect area(static_cast<int>(values[0]), static_cast<int>(values[1]),
                             static_cast<int>(values[2]), static_cast<int>(values[3]));
            // Cuts the desktop-wide area down to this screen: 3840x1040 at (0, 0) leaves 1920x1040
            // on a 1920x1080 screen at (1920, 0). An empty overlap falls through to Qt's own
            // figure.
            if (const QRect here = area & native; !here.isEmpty()) {
                return here;
            }
        }
    }
#endif
    return ToNative(screen.availableGeometry(), screen);
}

} // namespace platform
