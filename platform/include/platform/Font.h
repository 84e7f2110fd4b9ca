// Fonts as the windows are designed with them: the design's family name and a character height
// in pixels. On a system without that family its metric twin is used.
#pragma once

#include "platform/Color.h"

#include <string>

namespace platform {

struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = 11; // character height in pixels, internal leading excluded
    bool Bold = false;
    TColor Color = clWindowText;
};

} // namespace platform
