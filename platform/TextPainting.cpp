/*
 * Draws one caption at the top of a rectangle. The clip, font and pen change only between save and
 * restore, so the caller's painter comes back as it was.
 */
#include "TextPainting.h"

#include <QPainter>

namespace platform {

void PaintCaption(QPainter& painter, const QRect& rect, const QString& text, const QFont& face,
                  TColor color, Qt::Alignment horizontal, bool wordWrap) {
    if (text.isEmpty()) {
        return;
    }
    painter.save();
    painter.setClipRect(rect);
    painter.setFont(face);
    painter.setPen(ToQColor(color));
    const int flags = static_cast<int>(horizontal | Qt::AlignTop) |
                      (wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    painter.drawText(rect, flags, text);
    painter.restore();
}

} // namespace platform
