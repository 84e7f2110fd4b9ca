// The frame the window manager puts round a top-level window, asked for before the window is
// mapped, so that a window can be placed by its whole frame at its first showing. Private to
// the layer.
#pragma once

#include <QMargins>

class QWidget;

namespace platform {

// Creates the native window when it has none yet. On X11 under a window manager that answers
// _NET_REQUEST_FRAME_EXTENTS the margins come from its _NET_FRAME_EXTENTS (Qt itself knows
// them only once the frame is on, after mapping); elsewhere they are the ones Qt reports.
QMargins FrameExtents(QWidget& window);

} // namespace platform
