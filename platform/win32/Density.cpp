/*
 * Answers size questions at a given density by calling the per-density functions of user32.dll,
 * each looked up once at run time, and falls back to the screen-wide calls when an entry is
 * missing or fails.
 */
#include "Density.h"

#include "ControlImpl.h"
#include "SystemLibrary.h"

namespace platform {

int WindowDpi(HWND window) {
    static const auto getDpiForWindow =
        SystemEntry<UINT(WINAPI*)(HWND)>(L"user32.dll", "GetDpiForWindow");
    // A null window and a failed call both give 0, which selects ScreenDpi().
    const UINT dpi = getDpiForWindow != nullptr && window != nullptr ? getDpiForWindow(window) : 0;
    return dpi != 0 ? static_cast<int>(dpi) : ScreenDpi();
}

RECT FrameAround(RECT client, DWORD style, bool menu, DWORD exStyle, int dpi) {
    static const auto adjustForDpi = SystemEntry<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>(
        L"user32.dll", "AdjustWindowRectExForDpi");
    if (adjustForDpi == nullptr ||
        !adjustForDpi(&client, style, menu, exStyle, static_cast<UINT>(dpi))) {
        AdjustWindowRectEx(&client, style, menu, exStyle);
    }
    return client;
}

LOGFONTW MessageFontAt(int dpi) {
    static const auto parametersForDpi = SystemEntry<BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT)>(
        L"user32.dll", "SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{};
    // The system rejects the structure unless its size is set first.
    metrics.cbSize = sizeof metrics;
    if (parametersForDpi != nullptr && parametersForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics,
                                                        &metrics, 0, static_cast<UINT>(dpi))) {
        return metrics.lfMessageFont;
    }
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    // Scaling keeps the sign: a height of -12 with ScreenDpi() at 96 becomes -18 for 144.
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, ScreenDpi());
    return metrics.lfMessageFont;
}

} // namespace platform
