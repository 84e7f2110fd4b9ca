// What screen readers see of a control (MSAA): the system's standard accessible object of its
// window, with the role, name, value and default action the control gives. Private to the layer.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace platform {

// A child that is no window of its own (a grid's cell), numbered from 1 in its parent.
struct AccessibleElement {
    LONG role = 0;
    std::wstring name;
    std::wstring value;
    LONG state = 0;
    RECT screenBounds{};
};

struct AccessibleLooks {
    LONG role = 0;
    std::wstring name;
    std::wstring value;
    bool hasValue = false;
    std::wstring defaultAction; // none when empty
    std::function<void()> doDefaultAction;
    // Children of its own in place of the window's child windows, asked at each request: the
    // object may outlive the control, and then it has none.
    std::function<LONG()> elementCount;
    std::function<bool(LONG child, AccessibleElement& element)> element;
};

// The answer to WM_GETOBJECT for the window's client object.
LRESULT AccessibleObjectFor(HWND window, WPARAM wParam, AccessibleLooks looks);

} // namespace platform
