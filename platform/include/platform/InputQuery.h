// The modal text-input dialog. It shows the caption, the prompt as a word-wrapped label and one
// edit field holding `value` wholly selected, for at most 255 characters, over the buttons "OK"
// (the default one, also pressed by Enter) and "Cancel" (also pressed by Escape; closing the
// dialog from its title bar counts as Cancel). It is centred on the screen and active (on X11
// and Windows; under Wayland the compositor places and activates windows), and while it is
// open no other window of the program takes input.
//
// OK: `value` takes the edited text and the result is true. Cancel: `value` is left alone and
// the result is false.
#pragma once

#include <string>

namespace platform {

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);

} // namespace platform
