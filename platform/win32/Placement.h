// Where the program's top-level windows stand: every form, the count dialog and every box in
// the middle of the desktop's work area, placed by one function. Private to the layer.
#pragma once

#include <windows.h>

namespace platform {

// The whole window, frame and title bar included, in the middle of the work area.
void PlaceInTheMiddle(HWND window);

// While it lives, the next dialog box of this thread the system opens (a message box, the About
// box) is placed in the middle at its first activation, before it is painted.
class CentreNextBox {
public:
    CentreNextBox();
    CentreNextBox(const CentreNextBox&) = delete;
    CentreNextBox& operator=(const CentreNextBox&) = delete;
    ~CentreNextBox();

private:
    HHOOK hook_;
};

} // namespace platform
