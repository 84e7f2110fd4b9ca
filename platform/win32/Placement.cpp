/*
 * Centres windows in the desktop's work area, either at once or, for a box the system has yet to
 * open, at its activation. CentreNextBox installs a hook on its thread and shares the handle with
 * PlaceBox through boxHook. Whichever comes first, the box or the destructor, removes the hook and
 * clears boxHook, so that it is not removed twice.
 */
#include "Placement.h"

#include "FormRules.h"

#include <cwchar>

namespace platform {

namespace {

// The hook of the innermost CentreNextBox; boxes do not nest inside one another's opening.
HHOOK boxHook = nullptr;

bool IsDialogBox(HWND window) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    return std::wcscmp(className, L"#32770") == 0;
}

LRESULT CALLBACK PlaceBox(int code, WPARAM wParam, LPARAM lParam) {
    // A copy, because boxHook is cleared below while CallNextHookEx still gets the handle.
    const HHOOK hook = boxHook;
    if (code == HCBT_ACTIVATE && hook != nullptr && IsDialogBox(reinterpret_cast<HWND>(wParam))) {
        PlaceInTheMiddle(reinterpret_cast<HWND>(wParam));
        UnhookWindowsHookEx(hook);
        boxHook = nullptr;
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

} // namespace

void PlaceInTheMiddle(HWND window) {
    RECT desktop;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
    RECT outer;
    GetWindowRect(window, &outer);
    const Spot corner = CentredIn(
        {desktop.left, desktop.top, desktop.right - desktop.left, desktop.bottom - desktop.top},
        {outer.right - outer.left, outer.bottom - outer.top});
    SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CentreNextBox::CentreNextBox()
    : hook_(SetWindowsHookExW(WH_CBT, PlaceBox, nullptr, GetCurrentThreadId())) {
    boxHook = hook_;
}

CentreNextBox::~CentreNextBox() {
    if (boxHook == hook_ && hook_ != nullptr) {
        UnhookWindowsHookEx(hook_);
        boxHook = nullptr;
    }
}

} // namespace platform
