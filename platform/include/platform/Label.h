// A label: a caption on its parent's colour, of fixed size, cut at its edges. A colour set on
// it is kept (Color) but never shown.
#pragma once

#include "platform/Control.h"

#include <string>

namespace platform {

enum class TAlignment { LeftJustify, RightJustify, Center };

class TLabel : public TControl {
public:
    explicit TLabel(TWinControl& parent);

    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetAlignment(TAlignment alignment);
};

} // namespace platform
