// Whether a window stands centred on the desktop by its whole frame, as far as this platform
// can tell.
#pragma once

class QWidget;

// Centred to within one pixel (the halves may round either way). A window whose platform shows
// it no frame is never taken as centred: there a placement that leaves the frame out would look
// centred too, so such a check cannot see the fault (the end-to-end run measures it under a
// real window manager).
bool CentredOnDesktop(const QWidget& window);
