// A bevel: a drawn frame or line, sunk into its parent or standing out of it.
#pragma once

#include "Control.h"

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
