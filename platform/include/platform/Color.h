// Colours as the windows are designed with them, in the design's own encoding: a colour word
// 0x00BBGGRR, red in the low byte, or one of the system colours, which follow the desktop's
// palette. Each implementation turns it into its system's colours.
#pragma once

#include <cstdint>

namespace platform {

using TColor = std::uint32_t;

constexpr TColor RGBColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<TColor>(red) | static_cast<TColor>(green) << 8 |
           static_cast<TColor>(blue) << 16;
}

// System colours: the high bit set, the system colour index in the low bits.
constexpr TColor clWindow = 0x80000005;     // edit fields and grids
constexpr TColor clWindowText = 0x80000008; // ordinary text
constexpr TColor clBtnFace = 0x8000000F;    // buttons, panels, a form's background

constexpr bool IsSystemColor(TColor color) {
    return (color & 0x80000000u) != 0;
}

} // namespace platform
