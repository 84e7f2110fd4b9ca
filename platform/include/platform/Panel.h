// A panel: a bevelled area of its own colour that holds other controls and, with a caption in
// its font and font colour, serves as a button. Any mouse button pressed on it runs OnMouseDown
// and, when released wherever, OnMouseUp. A click is the left button pressed on the panel and
// released over it; OnClick runs before OnMouseUp, so the panel keeps its pressed look while
// the click's action runs. The second press of a double click is no click; no key clicks it
// and it is no tab stop. Every handler runs guarded: a failing OnClick is reported and
// OnMouseUp still runs; a failing OnMouseDown is reported and ends the press with OnMouseUp,
// without a click.
#pragma once

#include "platform/Control.h"

#include <functional>
#include <string>

namespace platform {

enum class TBevelCut { None, Lowered, Raised };

class TPanel : public TControl, public TWinControl {
public:
    explicit TPanel(TWinControl& parent);
    // A panel on a panel (without this the deleted copy constructor would be chosen).
    explicit TPanel(TPanel& parent) : TPanel(static_cast<TWinControl&>(parent)) {}

    std::function<void()> OnClick;
    std::function<void()> OnMouseDown;
    std::function<void()> OnMouseUp;

    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetBevelOuter(TBevelCut cut);
    void SetBevelInner(TBevelCut cut);
    TBevelCut BevelOuter() const;
    TBevelCut BevelInner() const;

    // Runs OnClick as a mouse click does.
    void Click();
    // Does what a left click does: OnMouseDown, OnClick, OnMouseUp.
    void Press();
};

} // namespace platform
