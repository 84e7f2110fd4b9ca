// A bevel: a drawn frame or line, sunk into its parent or standing out of it. It only
// decorates: clicks go to what lies beneath it.
//   Box:    a rectangle, dark on the top and left when lowered (a sunken area);
//   Frame:  an etched rectangle, a dark and a light outline one pixel apart (lowered: dark
//           outside at the top and left), as a frame around a title;
//   TopLine, BottomLine, LeftLine, RightLine: one etched line along that edge.
// Raised swaps the two colours.
#pragma once

#include "platform/Control.h"

namespace platform {

enum class TBevelShape { Box, Frame, TopLine, BottomLine, LeftLine, RightLine };
enum class TBevelStyle { Lowered, Raised };

class TBevel : public TControl {
public:
    explicit TBevel(TWinControl& parent);

    void SetShape(TBevelShape shape);
    void SetStyle(TBevelStyle style);
};

} // namespace platform
