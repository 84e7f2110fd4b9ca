// The Win32 side of the application: the hidden application window that owns every form and
// stands for the program on the taskbar, and the message loop's
// own keys (Tab between controls, Enter for a window's default button). Private to the layer.
#pragma once

#include "FormRules.h"
#include "platform/Application.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The program icon at two sizes, loaded for the run and destroyed with the last holder: the
// windows that show it only borrow it.
class IconImpl {
public:
    IconImpl() = default;
    IconImpl(const IconImpl&) = delete;
    IconImpl& operator=(const IconImpl&) = delete;
    ~IconImpl();

    HICON large = nullptr; // the title bars' and the taskbar's size
    HICON small = nullptr;
};

class Win32ApplicationImpl : public ApplicationImpl {
public:
    explicit Win32ApplicationImpl(DecimalSeparatorSource readSeparator);
    ~Win32ApplicationImpl() override;

    void Later(std::function<void()> action) override;
    void RunMessages() override;
    void EndRun() override;
    // The application window goes to the taskbar, and the system hides the windows it owns
    // with it; its restore shows them again.
    void MinimiseAlong(const std::vector<FormImpl*>& along, bool minimised) override;

    HWND Window() const { return window_; }

    // The box that blocks `blocked` (or any window, for null), restored, raised and active;
    // false when none is open.
    bool BringModalBoxToFront(HWND blocked);
    void ReadDecimalSeparator();
    // WM_SETTINGCHANGE, whatever changed, and the taskbar made anew.
    void RegionalSettingsMayHaveChanged();
    // One message through the program's own keys, then to its window.
    void Dispatch(MSG& message);

    TIcon icon;
    DecimalSeparatorSource readDecimalSeparator;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool ProgramKey(const MSG& message);
    void RunLater();

    HWND window_ = nullptr;
    std::vector<std::function<void()>> later_;
    bool minimised_ = false;
};

inline Win32ApplicationImpl& Win32Impl(const TApplication& application) {
    return static_cast<Win32ApplicationImpl&>(application.Impl());
}

// The window a box that blocks the whole program is owned by: the application window, which the
// box disables for its run as the rules (ModalBox) disable the forms.
HWND BoxOwner();

} // namespace platform
