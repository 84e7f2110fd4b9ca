// The glyphs of the button kinds, drawn here rather than taken from a style, so that they look
// the same on every desktop. Private to the layer.
#pragma once

#include <QPixmap>

namespace platform {

// A green check mark, 18 x 18 pixels, on a transparent ground.
QPixmap OkGlyph();

} // namespace platform
