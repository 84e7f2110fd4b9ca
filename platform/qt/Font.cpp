/*
 * Builds a QFont from a TFont: the families to try in order, the size in pixels and the weight.
 * The font's colour is not carried over; TControl::SetFont puts it in the palette.
 */
#include "Impl.h"

#include <QStringList>

namespace platform {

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
    // Must be above zero: Qt refuses other pixel sizes with a warning and keeps the default size.
    result.setPixelSize(font.Height);
    result.setBold(font.Bold);
    return result;
}

} // namespace platform
