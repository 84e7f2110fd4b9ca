// Drawing of the captions that static texts and labels share, and the one-line texts of grid
// cells. Private to the layer.
#pragma once

#include "Impl.h"

#include <QRect>
#include <QString>

#include <cstddef>
#include <string_view>

class QFontMetrics;
class QPainter;
class QPalette;

namespace platform {

// Drawing of the captions that static texts and labels share, and the one-line texts of grid
// cells. Private to the layer.

// Draws `text` from the top of `rect` in the font's face and colour, aligned by the Qt
// horizontal alignment given; with `wordWrap` it breaks at blanks into lines no wider than
// `rect`, otherwise it stays one line. Either way it is cut at the edges of `rect`.
void PaintCaption(QPainter& painter, const QRect& rect, const QString& text, const QFont& face,
                  TColor color, Qt::Alignment horizontal, bool wordWrap);

// One line of a UTF-8 text as it shows in `width` pixels: the text itself when it fits, else
// its beginning followed by "…", the two together no wider than `width` (just "…", or nothing,
// when the width holds no more). Only the beginning that can show is read, so a text of
// millions of characters costs what a short one does.
//   "0.25" in the 62 pixels a results cell has for its text      -> "0.25"
//   "961824652.426197" there, in Arial of 19 pixels               -> "9618…"
//   "Сельскохозяйственное производство" in Times New Roman of 15 -> "Сельск…"
QString ElidedLine(std::string_view text, const QFontMetrics& metrics, int width);

// Whether ElidedLine shows the whole text.
bool LineFits(std::string_view text, const QFontMetrics& metrics, int width);

// At most `characters` characters of a UTF-8 text, never cut inside a character, with "…"
// after them when the text goes on.
QString TextBeginning(std::string_view text, std::size_t characters);

// Edges on whole device pixels. A widget paints in Qt's device-independent pixels; at a scale
// of 1.5 a one-pixel line there falls between device pixels, and may land outside the device
// pixels that Qt clips the widget to (so that a border's top line goes missing). Edges are
// therefore drawn on the device pixels the widget owns, in lines of a whole number of them.

// The device pixels that `rect` (in the painter's device-independent pixels) covers, rounded
// as Qt rounds a widget's area.
QRect DeviceRect(const QPainter& painter, const QRect& rect);

// The width of an edge line in device pixels: one below a scale of 2, two from 2, and so on.
int EdgeWidth(const QPainter& painter);

// Fills exactly the device pixels of `device`.
void FillDevicePixels(QPainter& painter, const QRect& device, const QColor& color);

// An outline `width` device pixels thick just inside `device`: `topLeft` on the top and left,
// `bottomRight` on the bottom and right.
void PaintOutline(QPainter& painter, const QRect& device, int width, const QColor& topLeft,
                  const QColor& bottomRight);

// The raised and lowered edges that panels and bevels draw: one edge line just inside the
// device rect, light on the top and left and dark on the bottom and right when raised, the
// other way round when lowered. Returns the device rect inside the edge.
QRect PaintEdgeLines(QPainter& painter, const QRect& device, bool raised, const QPalette& palette);

} // namespace platform
