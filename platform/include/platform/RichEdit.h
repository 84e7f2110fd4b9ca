// A read-only text view for a long plain text: it scrolls, selects and copies, and nothing the
// user types, pastes or drops changes it. The vertical scroll bar is always there, long lines
// wrap at the right edge, and tab stops come every 48 pixels (half an inch at 96 pixels per
// inch), so that tab-separated columns line up. It takes the focus with its window and keeps
// its scroll position while the window is hidden.
#pragma once

#include "platform/Control.h"

#include <string>

namespace platform {

class TRichEdit : public TControl {
public:
    explicit TRichEdit(TWinControl& parent);

    // UTF-8 in and out; line breaks are LF.
    void SetText(const std::string& text);
    std::string Text() const;
};

} // namespace platform
