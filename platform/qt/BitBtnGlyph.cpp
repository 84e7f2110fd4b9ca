#include "BitBtnGlyph.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

QPixmap OkGlyph() {
    QPixmap glyph(18, 18);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tick;
    tick.moveTo(2.5, 9.5);
    tick.lineTo(7.0, 14.0);
    tick.lineTo(15.5, 3.5);
    // A darker rim under the green stroke keeps the mark clear on a light button face.
    painter.strokePath(tick,
                       QPen(QColor(0, 96, 0), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.strokePath(tick,
                       QPen(QColor(0, 176, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return glyph;
}

} // namespace platform
