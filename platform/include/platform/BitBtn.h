// A button with a glyph beside its caption. Of the OK kind it reads "OK" with a green check
// mark to its left, 4 pixels between them and the two centred, and it is its window's default
// button: Enter or the keypad's Enter with no Shift, Ctrl or Alt clicks it wherever the focus
// is in the window. Escape does nothing. A click (mouse, Space while it has the focus, Enter)
// runs OnClick guarded.
#pragma once

#include "platform/Control.h"

#include <functional>
#include <string>

namespace platform {

enum class TBitBtnKind { Custom, OK };

class TBitBtn : public TControl {
public:
    explicit TBitBtn(TWinControl& parent);

    std::function<void()> OnClick;

    void SetKind(TBitBtnKind kind);
    TBitBtnKind Kind() const;
    std::string Caption() const;
    bool Default() const;

    // Does what a mouse click does.
    void Click();
};

} // namespace platform
