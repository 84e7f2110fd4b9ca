// A picture control: draws its picture at the picture's own size from the top-left corner,
// neither stretched nor centred; what lies beyond the control is cut off.
#pragma once

#include "platform/Control.h"

#include <string>

namespace platform {

class TImage : public TControl {
public:
    explicit TImage(TWinControl& parent);
    // A picture compiled into the program, named as the design names resources (":/SPLASH");
    // each implementation finds it under that name its own way.
    void LoadPicture(const std::string& resource);
};

} // namespace platform
