// Drawing of the captions that static texts and labels share. Private to the layer.
#pragma once

#include "Font.h"

#include <QRect>
#include <QString>

class QPainter;

namespace platform {

// Draws `text` from the top of `rect` in the font's face and colour, aligned by the Qt
// horizontal alignment given; with `wordWrap` it breaks at blanks into lines no wider than
// `rect`, otherwise it stays one line. Either way it is cut at the edges of `rect`.
void PaintCaption(QPainter& painter, const QRect& rect, const QString& text, const QFont& face,
                  TColor color, Qt::Alignment horizontal, bool wordWrap);

} // namespace platform
