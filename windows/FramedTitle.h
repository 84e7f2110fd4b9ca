// The title line of the sector-names and gross output windows: a centred label inside a sunken
// frame at the top of the window.
#pragma once

#include "platform/Bevel.h"
#include "platform/Label.h"

inline void SetUpFramedTitle(platform::TBevel& bevel, platform::TLabel& label, const char* caption,
                             int frameWidth, int labelWidth) {
    bevel.SetName("Bevel1");
    bevel.SetBounds(10, 10, frameWidth, 64);
    bevel.SetShape(platform::TBevelShape::Frame);
    bevel.SetStyle(platform::TBevelStyle::Lowered);

    label.SetName("Label1");
    label.SetBounds(41, 31, labelWidth, 32);
    label.SetCaption(caption);
    label.SetAlignment(platform::TAlignment::Center);
}
