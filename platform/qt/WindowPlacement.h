// Where a top-level window of the program stands at its first showing. Private to the layer.
#pragma once

#include <QShowEvent>

class QWidget;

namespace platform {

// Centres the window, frame included, on the primary screen's work area (never off its top-left
// corner). Call it once the window has its final size and before it is mapped: forms before
// their first show, message boxes and dialogs from their show event, after their own last
// resizing. It sets the client area's place, so that the window manager's frame lands where it
// was reckoned. The frame is not known before mapping: the window is placed by the frame of the
// program's last framed window, and again once the window manager has framed it, if its frame
// differs. Under Wayland the compositor places windows, and none of this has any effect.
void CentreOnDesktop(QWidget& window);

// A message box or dialog that centres itself at its first showing, once its own show event
// has given it its final size.
template <class Box> class Centred : public Box {
public:
    using Box::Box;

protected:
    void showEvent(QShowEvent* event) override {
        Box::showEvent(event);
        if (!placed_) {
            CentreOnDesktop(*this);
            placed_ = true;
        }
    }

private:
    bool placed_ = false;
};

} // namespace platform
