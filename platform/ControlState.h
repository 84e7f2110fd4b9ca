// What a control keeps of its design on every implementation, as the vocabulary reads it back:
// its bounds within the parent's client area (as designed, before any scaling to the screen),
// its colour, its font and its name. The accessors of TControl that keep it are written once
// (ControlState.cpp); an implementation's ControlImpl derives it and puts each change on the
// screen in the Apply calls. Private to the layer.
#pragma once

#include "platform/Color.h"
#include "platform/Control.h"
#include "platform/Font.h"

#include <string>

namespace platform {

class ControlState {
public:
    ControlState() = default;
    ControlState(const ControlState&) = delete;
    ControlState& operator=(const ControlState&) = delete;
    virtual ~ControlState() = default;

    // The control shows the state's bounds, colour, font or name.
    virtual void ApplyBounds() = 0;
    virtual void ApplyColor() = 0;
    virtual void ApplyFont() = 0;
    // Where the window system has a place for a control's name (tests and tools find it there).
    virtual void ApplyName() {}

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    TColor color = clBtnFace;
    TFont font;
    std::string name;
};

// The control's state: its ControlImpl. Each implementation defines it.
ControlState& StateOf(const TControl& control);

} // namespace platform
