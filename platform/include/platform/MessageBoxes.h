// Modal message boxes. Each blocks every window of the program while it is open, shows one
// OK button that Enter and Escape press, and is centred on the screen and kept in front, active
// (on X11 and Windows; under Wayland the compositor places and activates windows).
#pragma once

#include <string>

namespace platform {

// The stop (critical) icon.
void ShowModalBox(const std::string& caption, const std::string& text);

// The error box for a window's own input errors: caption "Error", the error icon.
void ShowErrorBox(const std::string& text);

} // namespace platform
