#include "LauncherIdentity.h"

#include "FrameExtents.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#ifdef LEONTIEF_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <string>
#endif

namespace platform {

namespace {

const char* const kDesktopId = LEONTIEF_APP_ID;

#ifdef LEONTIEF_HAVE_XCB

// Qt names the X11 class after the application name, which is the program's Russian title (the
// name screen readers announce): not a class a desktop entry can name. So every top-level window
// gets the desktop id as its class once Qt has made it, before it is mapped, where the window
// manager reads it. The instance name stays Qt's (the command name, or -name / RESOURCE_NAME).
class WindowClassSetter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window != nullptr && window->isTopLevel()) {
                SetClass(static_cast<xcb_window_t>(window->winId()));
            }
        }
        return false;
    }

private:
    static void SetClass(xcb_window_t window) {
        xcb_connection_t* connection = X11Connection();
        if (connection == nullptr) {
            return;
        }
        std::string instance = "leontief";
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
            const auto* data = static_cast<const char*>(xcb_get_property_value(reply));
            const std::string value(data,
                                    static_cast<size_t>(xcb_get_property_value_length(reply)));
            if (!value.empty() && value.front() != '\0') {
                instance = value.substr(0, value.find('\0'));
            }
            std::free(reply);
        }
        // Instance and class, each ended by a zero byte (ICCCM 4.1.2.5).
        const std::string both = instance + '\0' + kDesktopId + '\0';
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS,
                            XCB_ATOM_STRING, 8, static_cast<uint32_t>(both.size()), both.data());
    }
};

#endif

} // namespace

void IdentifyWindowsWithLauncher() {
    // The Wayland platform takes this as every window's app id.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
#ifdef LEONTIEF_HAVE_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        qGuiApp->installEventFilter(new WindowClassSetter(qGuiApp));
    }
#endif
}

} // namespace platform
