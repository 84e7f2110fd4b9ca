// What screen readers see of a control (MSAA): the system's standard accessible object of its
// window, with the role, name, value and default action the control gives. Private to the layer.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace platform {

struct AccessibleLooks {
    LONG role = 0;
    std::wstring name;
    std::wstring value;
    bool hasValue = false;
    std::wstring defaultAction; // none when empty
    std::function<void()> doDefaultAction;
};

// The answer to WM_GETOBJECT for the window's client object.
LRESULT AccessibleObjectFor(HWND window, WPARAM wParam, AccessibleLooks looks);

} // namespace platform
