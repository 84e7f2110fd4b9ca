/*
 * Draws one-pixel edges from thin filled strips, and clipped text, in a device context that the
 * caller supplies.
 */
#include "Drawing.h"

#include "ControlImpl.h"

namespace platform {

void DrawEdgeLines(HDC dc, const RECT& area, bool raised) {
    if (IsRectEmpty(&area)) {
        return;
    }
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF topLeft = raised ? light : dark;
    const COLORREF bottomRight = raised ? dark : light;
    // The strips overlap at the corners and the later ones win, so the top right and bottom left
    // pixels take the bottomRight colour.
    FillArea(dc, {area.left, area.top, area.right, area.top + 1}, topLeft);
    FillArea(dc, {area.left, area.top, area.left + 1, area.bottom}, topLeft);
    FillArea(dc, {area.left, area.bottom - 1, area.right, area.bottom}, bottomRight);
    FillArea(dc, {area.right - 1, area.top, area.right, area.bottom}, bottomRight);
}

void DrawCaption(HDC dc, const RECT& area, const std::wstring& text, const TFont& font, int dpi,
                 UINT format) {
    if (text.empty()) {
        return;
    }
    // The saved state covers the clip, font, colour and background mode, so one RestoreDC undoes
    // them all.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    SelectObject(dc, FontHandle(font, dpi));
    SetTextColor(dc, ToColorRef(font.Color));
    SetBkMode(dc, TRANSPARENT);
    RECT box = area;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format | DT_TOP | DT_NOPREFIX);
    RestoreDC(dc, saved);
}

} // namespace platform
