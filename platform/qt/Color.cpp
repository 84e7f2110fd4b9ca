#include "Impl.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {

namespace {

// The Windows system colour indices the windows use, and the palette roles that play their part
// on this desktop.
QPalette::ColorRole RoleOf(TColor color) {
    switch (color & 0xFFu) {
    case clWindow & 0xFFu:
        return QPalette::Base;
    case clWindowText & 0xFFu:
        return QPalette::WindowText;
    case clBtnFace & 0xFFu:
        return QPalette::Button;
    default:
        // Any other system colour: the background of the desktop's windows.
        return QPalette::Window;
    }
}

} // namespace

QColor ToQColor(TColor color) {
    if (IsSystemColor(color)) {
        return QGuiApplication::palette().color(QPalette::Active, RoleOf(color));
    }
    // The rest of the high byte says nothing about the colour.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>(color >> 8 & 0xFF),
                  static_cast<int>(color >> 16 & 0xFF));
}

} // namespace platform
