// A static text: a caption centred and broken at blanks into lines within its fixed size, with
// a flat one-pixel border and a colour of its own.
#pragma once

#include "platform/Control.h"

#include <string>

namespace platform {

class TStaticText : public TControl {
public:
    explicit TStaticText(TWinControl& parent);

    void SetCaption(const std::string& caption);
    std::string Caption() const;
};

} // namespace platform
