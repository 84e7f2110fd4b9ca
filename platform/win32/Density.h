// The density of the screen a window is on, and the frame around a client area at a density,
// through the calls of Windows 10 where the system has them and Windows 7's otherwise (loaded
// at run time, so that the program still starts there). Private to the layer.
#pragma once

#include <windows.h>

namespace platform {

// GetDpiForWindow; on older systems the primary screen's density, the one of every window.
int WindowDpi(HWND window);

// The window's outer rectangle for the client rectangle `client` (AdjustWindowRectExForDpi:
// title bar, borders and menu bar at `dpi`; AdjustWindowRectEx at the system's density
// otherwise).
RECT FrameAround(RECT client, DWORD style, bool menu, DWORD exStyle, int dpi);

// The message font of the system at `dpi` (SystemParametersInfoForDpi, or the system's one
// scaled from its density).
LOGFONTW MessageFontAt(int dpi);

} // namespace platform
