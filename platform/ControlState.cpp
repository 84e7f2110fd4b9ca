/*
 * Each setter stores its value in the control's state first and then calls the matching Apply,
 * which takes no arguments and so relies on the new value being there already; the getters read
 * the stored value back.
 */
#include "ControlState.h"

#include <algorithm>

namespace platform {

// A negative size is none.
void TControl::SetBounds(int left, int top, int width, int height) {
    ControlState& state = StateOf(*this);
    state.left = left;
    state.top = top;
    // SetBounds(5, 5, -3, 10) leaves Width() at 0; left and top may stay negative.
    state.width = std::max(width, 0);
    state.height = std::max(height, 0);
    state.ApplyBounds();
}

int TControl::Left() const {
    return StateOf(*this).left;
}

int TControl::Top() const {
    return StateOf(*this).top;
}

int TControl::Width() const {
    return StateOf(*this).width;
}

int TControl::Height() const {
    return StateOf(*this).height;
}

void TControl::SetLeft(int left) {
    SetBounds(left, Top(), Width(), Height());
}

void TControl::SetWidth(int width) {
    // Going through SetBounds clamps a negative width here too.
    SetBounds(Left(), Top(), width, Height());
}

void TControl::SetHeight(int height) {
    SetBounds(Left(), Top(), Width(), height);
}

TColor TControl::Color() const {
    return StateOf(*this).color;
}

void TControl::SetColor(TColor color) {
    StateOf(*this).color = color;
    StateOf(*this).ApplyColor();
}

// Refers to the stored font itself, so a kept reference changes with the next SetFont.
const TFont& TControl::Font() const {
    return StateOf(*this).font;
}

void TControl::SetFont(const TFont& font) {
    StateOf(*this).font = font;
    StateOf(*this).ApplyFont();
}

std::string TControl::Name() const {
    return StateOf(*this).name;
}

void TControl::SetName(const std::string& name) {
    StateOf(*this).name = name;
    StateOf(*this).ApplyName();
}

} // namespace platform
