// A one-line edit field in the system's window colour. It takes any text of any length and
// checks nothing of what is typed.
#pragma once

#include "platform/Control.h"

#include <string>

namespace platform {

class TEdit : public TControl {
public:
    explicit TEdit(TWinControl& parent);

    std::string Text() const;
    void SetText(const std::string& text);
};

} // namespace platform
