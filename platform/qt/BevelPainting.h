// The raised and lowered edges that panels and bevels draw: light on the top and left and dark
// on the bottom and right for a raised edge, the other way round for a lowered one. Private to
// the layer.
#pragma once

#include <QRect>

class QPainter;
class QPalette;

namespace platform {

// One pixel of edge just inside `rect`, in the palette's light and dark edge colours.
void PaintEdgeLines(QPainter& painter, const QRect& rect, bool raised, const QPalette& palette);

} // namespace platform
