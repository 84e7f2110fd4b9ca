// The frame the window manager puts round a top-level window, asked for before the window is
// mapped, so that a window can be placed by its whole frame at its first showing. Private to
// the layer.
#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace platform {

// Creates the native window when it has none yet. On X11 the margins come from the window
// manager's answer to _NET_REQUEST_FRAME_EXTENTS (Qt itself knows them only once the frame is
// on, after mapping); none when it has no answer in time. Elsewhere they are the ones Qt
// reports, which it knows in advance.
std::optional<QMargins> FrameExtents(QWidget& window);

// The margins as Qt knows them now: right once the window is mapped in its frame.
QMargins QtFrameMargins(const QWidget& window);

} // namespace platform
