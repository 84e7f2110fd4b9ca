// How a desktop's launcher, dock and overview tell the program's windows as those of its
// desktop entry. Private to the layer.
#pragma once

namespace platform {

// The Wayland app id and the X11 window class become the desktop entry's name (without
// ".desktop"), which the entry also gives as its StartupWMClass. Called once the display is open
// and before any window is made.
void IdentifyWindowsWithLauncher();

} // namespace platform
