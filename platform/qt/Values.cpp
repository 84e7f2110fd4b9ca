#include "Impl.h"
#include "platform/DecimalSeparator.h"
#include "platform/ResourceText.h"

#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QStringList>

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

namespace {

// The metric twins shipped with the Liberation fonts keep the designed text widths.
QStringList FamiliesFor(const std::string& windowsFamily) {
    const QString family = QString::fromStdString(windowsFamily);
    if (family == QLatin1String("Times New Roman")) {
        return {family, QStringLiteral("Liberation Serif")};
    }
    if (family == QLatin1String("Arial")) {
        return {family, QStringLiteral("Liberation Sans")};
    }
    if (family == QLatin1String("MS Sans Serif")) {
        return {family, QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans")};
    }
    return {family};
}

} // namespace

QFont ToQFont(const TFont& font) {
    QFont result;
    result.setFamilies(FamiliesFor(font.Name));
    result.setPixelSize(font.Height);
    result.setBold(font.Bold);
    return result;
}

TIcon IconFrom(const QIcon& icon) {
    if (icon.isNull()) {
        return {};
    }
    auto impl = std::make_shared<IconImpl>();
    impl->icon = icon;
    return TIcon(std::move(impl));
}

QIcon ToQIcon(const TIcon& icon) {
    return icon.IsNull() ? QIcon() : icon.Impl()->icon;
}

char ReadDecimalSeparator() {
    return DecimalSeparatorFrom(QLocale::system().decimalPoint().toStdU16String());
}

std::string ResourceText(const std::string& resource) {
    QFile file(QString::fromStdString(resource));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll().toStdString();
}

} // namespace platform
