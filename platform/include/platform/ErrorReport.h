// The default error report: how a failure no handler caught reaches the user.
#pragma once

#include <string>

namespace platform {

// The report's text: the message with a full stop appended when it is not empty and its last
// character's code is above that of the full stop.
//   "Bad value" -> "Bad value."   "Why?" -> "Why?."   "Done." -> "Done."   "(x)" -> "(x)"
//   "" -> ""
std::string ErrorReportText(const std::string& message);

// A modal box over the whole program: caption `caption`, the stop icon, one OK button. The
// window that was active before it is active again, with its focus, when it closes (on X11
// and Windows; under Wayland the compositor decides the activation, and the box stands where
// the compositor puts it).
void ShowErrorReport(const std::string& caption, const std::string& message);

} // namespace platform
