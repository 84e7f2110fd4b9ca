// Drawing of the captions that static texts and labels share, and the one-line texts of grid
// cells. Private to the layer.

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

// The raised and lowered edges that panels and bevels draw: light on the top and left and dark
// on the bottom and right for a raised edge, the other way round for a lowered one. Private to
// the layer.

// One pixel of edge just inside `rect`, in the palette's light and dark edge colours.
void PaintEdgeLines(QPainter& painter, const QRect& rect, bool raised, const QPalette& palette);

} // namespace platform
