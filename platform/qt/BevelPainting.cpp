/*
 * Draws a one-pixel bevel as four overlapping strips, choosing one colour for the top and left and
 * the other for the bottom and right.
 */
#include "BevelPainting.h"

#include <QPainter>
#include <QPalette>

namespace platform {

void PaintEdgeLines(QPainter& painter, const QRect& rect, bool raised, const QPalette& palette) {
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor topLeft = raised ? light : dark;
    const QColor bottomRight = raised ? dark : light;
    // Filled rectangles rather than lines, so each edge covers exactly its pixels.
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
    // Painted last, so the top right and bottom left corner pixels take this colour.
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
}

} // namespace platform
