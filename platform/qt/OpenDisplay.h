// The QApplication, started on the display the environment names. Private to the layer.
#pragma once

#include <memory>

class QApplication;

namespace platform {

// With no display to open (no X server, no Wayland compositor, or QT_QPA_PLATFORM naming only
// platforms that cannot start), the process ends here with status 1 and one line on standard
// error that says what is missing, instead of Qt's abort. Fallback lists such as "wayland;xcb"
// are Qt's own and start the first platform that can.
std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv);

} // namespace platform
