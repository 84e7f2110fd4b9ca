// The About box of the program: its title, icon and texts together with what the system
// tells about itself. Modal to its owner window only; returns when the user has closed it.
//
// Where the system has such a box of its own, it is that box. Otherwise the layer shows one with
// the same content: title "О программе " + applicationText; the icon; applicationText; the
// operating system's name and version; otherText, line by line (lines end with CR LF), a line that
// is a web address shown as a link opened in the user's browser; the physical memory, when the
// system tells it; one OK button, which Enter and Escape press as well.
#pragma once

#include "platform/Icon.h"

#include <string>

namespace platform {

class TForm;

void ShowAboutBox(const TForm& owner, const std::string& applicationText,
                  const std::string& otherText, const TIcon& icon);

} // namespace platform
