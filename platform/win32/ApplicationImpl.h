// The Win32 side of the application: the hidden application window that owns every form and
// stands for the program on the taskbar, the forms' front-to-back order, and the message loop's
// own keys (Tab between controls, Enter for a window's default button). Private to the layer.
#pragma once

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

class ApplicationImpl {
public:
    explicit ApplicationImpl(DecimalSeparatorSource readSeparator);
    ~ApplicationImpl();

    HWND Window() const { return window_; }

    void FormDestroyed(TForm& form);
    void FormBroughtToFront(TForm& form);
    void ActivateTopmostFormBut(const TForm* form);
    void MinimiseProgram();
    // A window of the program was minimised or restored by the user or the window manager.
    void FormMinimised();
    void FormRestored();
    // The box that blocks `blocked` (or any window, for null), restored, raised and active;
    // false when none is open.
    bool BringModalBoxToFront(HWND blocked);
    void ReadDecimalSeparator();
    // WM_SETTINGCHANGE, whatever changed, and the taskbar made anew.
    void RegionalSettingsMayHaveChanged();
    // One message through the program's own keys, then to its window.
    void Dispatch(MSG& message);

    struct OwnedForm {
        TForm* form;
        std::function<void()> clearReference;
    };

    std::string title;
    TIcon icon;
    std::vector<OwnedForm> forms;
    std::vector<TForm*> frontToBack;
    TForm* mainForm = nullptr;
    bool terminated = false;
    DecimalSeparatorSource readDecimalSeparator;
    char decimalSeparator = '.';

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool ProgramKey(const MSG& message);
    void ActivateLater(HWND window);

    HWND window_ = nullptr;
    // The window that was active when one was minimised, and that takes the activation back
    // after the restore.
    HWND activeAtMinimise_ = nullptr;
    HWND activeAfterRestore_ = nullptr;
};

// Disables every enabled window of the program for one scope, as a modal box does with its
// owner, and gives the activation and the focus back to where they were when it ends.
class ModalScope {
public:
    ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
    ~ModalScope();

    // The window a modal box is to be owned by.
    HWND Owner() const;

private:
    std::vector<HWND> disabled_;
    HWND active_;
    HWND focus_;
};

} // namespace platform
