/*
 * Compares the centre of the outer frame with that of the primary screen's free area, within a
 * pixel on each axis.
 */
#include "Centring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cstdlib>

bool CentredOnDesktop(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    if (frame == window.geometry()) {
        return false;
    }
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return std::abs(frame.center().x() - area.center().x()) <= 1 &&
           std::abs(frame.center().y() - area.center().y()) <= 1;
}
