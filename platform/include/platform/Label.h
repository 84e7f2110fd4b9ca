// A label: a caption on its parent's colour, of fixed size, cut at its edges.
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
    // Kept, but the label always shows its parent's colour.
    void SetColor(TColor color) override;
};

} // namespace platform
