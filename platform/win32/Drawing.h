// What the layer-drawn controls share: edges, captions and the system's edge colours.
// Private to the layer.
#pragma once

#include "platform/Font.h"

#include <windows.h>

#include <string>

namespace platform {

// One pixel of edge just inside `area`: light at the top and left and dark at the bottom and
// right for a raised edge, the other way round for a lowered one.
void DrawEdgeLines(HDC dc, const RECT& area, bool raised);

// `text` from the top of `area` in the font's face and colour at `dpi`, cut at its edges;
// `format` holds the alignment and DT_WORDBREAK or DT_SINGLELINE.
void DrawCaption(HDC dc, const RECT& area, const std::wstring& text, const TFont& font, int dpi,
                 UINT format);

} // namespace platform
