// The four colours of the program's windows. Violet is used only by the pressed look of the
// button-like panels.
#pragma once

#include "platform/Color.h"
#include "platform/Panel.h"

constexpr platform::TColor kSky = platform::RGBColor(199, 237, 252);
constexpr platform::TColor kAqua = platform::RGBColor(194, 252, 244);
constexpr platform::TColor kLavender = platform::RGBColor(236, 213, 253);
constexpr platform::TColor kViolet = platform::RGBColor(197, 125, 249);

// The looks of a button-like panel while a mouse button is held on it, and after.
inline void ApplyPressedLook(platform::TPanel& panel) {
    panel.SetColor(kViolet);
    panel.SetBevelInner(platform::TBevelCut::Lowered);
}

inline void ApplyReleasedLook(platform::TPanel& panel) {
    panel.SetColor(kLavender);
    panel.SetBevelInner(platform::TBevelCut::None);
}
