#include "FrameExtents.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>

#ifdef LEONTIEF_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>
#endif

namespace platform {

QMargins QtFrameMargins(const QWidget& window) {
    return window.windowHandle() != nullptr ? window.windowHandle()->frameMargins() : QMargins();
}

namespace {

#ifdef LEONTIEF_HAVE_XCB

// A window manager answers at once when it is idle; a busy one (openbox re-grabbing its keys
// after a keyboard mapping change takes seconds) is not waited for.
constexpr int kAnswerWaitMs = 200;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// The 32-bit values of a window's property, at most `count` of them.
std::vector<uint32_t> Cardinals(xcb_connection_t* connection, xcb_window_t window,
                                xcb_atom_t property, xcb_atom_t type, uint32_t count) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, type, 0, count);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::vector<uint32_t> values;
    if (reply != nullptr && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

bool WindowManagerAnswersRequest(xcb_connection_t* connection, xcb_window_t root,
                                 xcb_atom_t request) {
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    for (uint32_t atom : Cardinals(connection, root, supported, XCB_ATOM_ATOM, 1024)) {
        if (atom == request) {
            return true;
        }
    }
    return false;
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const xcb_window_t root = geometry != nullptr ? geometry->root : xcb_window_t{XCB_WINDOW_NONE};
    std::free(geometry);
    return root;
}

// Left, right, top, bottom, as _NET_FRAME_EXTENTS gives them; none without an answer.
std::optional<QMargins> AskWindowManager(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_window_t root = RootOf(connection, window);
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (root == XCB_WINDOW_NONE || request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
        !WindowManagerAnswersRequest(connection, root, request)) {
        return std::nullopt;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    QElapsedTimer waited;
    waited.start();
    do {
        const std::vector<uint32_t> values =
            Cardinals(connection, window, extents, XCB_ATOM_CARDINAL, 4);
        if (values.size() == 4) {
            return QMargins(static_cast<int>(values[0]), static_cast<int>(values[2]),
                            static_cast<int>(values[1]), static_cast<int>(values[3]));
        }
        QThread::msleep(2);
    } while (waited.elapsed() < kAnswerWaitMs);
    return std::nullopt;
}

std::optional<QMargins> X11FrameExtents(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return std::nullopt;
    }
    return AskWindowManager(x11->connection(), static_cast<xcb_window_t>(window.winId()));
}

#endif

} // namespace

std::optional<QMargins> FrameExtents(QWidget& window) {
    window.winId();
#ifdef LEONTIEF_HAVE_XCB
    if (qGuiApp->nativeInterface<QNativeInterface::QX11Application>() != nullptr) {
        return X11FrameExtents(window);
    }
#endif
    return QtFrameMargins(window);
}

} // namespace platform
