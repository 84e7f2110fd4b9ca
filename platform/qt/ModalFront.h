// An open modal box is never lost behind or beneath the windows it blocks: a click on one of
// them, or its activation or restoring by the window manager, brings the box back to the
// front, restored if it was minimised, and gives it the focus. Private to the layer.
#pragma once

#include <memory>

class QObject;

namespace platform {

// Watches the application's windows for as long as the returned object lives.
std::unique_ptr<QObject> KeepModalBoxesInFront();

} // namespace platform
