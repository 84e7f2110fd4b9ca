// The Win32 side of a form: a top-level window owned by the application window, so that the
// program has one taskbar button, whose client area holds the form's controls. It keeps the
// form's order of Tab stops and its default button. Private to the layer.
#pragma once

#include "ControlImpl.h"
#include "FormRules.h"
#include "platform/Form.h"

#include <windows.h>

#include <string>
#include <vector>

namespace platform {

class Win32FormImpl : public ContainerImpl, public FormImpl {
public:
    explicit Win32FormImpl(TForm& owner);
    ~Win32FormImpl() override;

    void ShowNative() override;
    void HideNative() override;
    void Raise() override;
    void Activate() override;
    bool IsActive() const override;
    bool CanActivate() const override;
    bool IsMinimised() const override;
    void SetMinimised(bool minimised) override;
    void StartAtFirstControl() override { lastFocus_ = nullptr; }
    void PlaceInTheMiddle() override;
    void SetBlocked(bool blocked) override;

    HWND Window() const { return window_; }
    HWND ContainerWindow() const override { return window_; }
    TColor BackgroundColor() const override { return color; }
    const TFont& ChildFont() const override { return font; }
    Win32FormImpl& Form() override { return *this; }
    static Win32FormImpl* From(HWND window);

    void ControlAdded(ControlImpl& control);
    void ControlRemoved(ControlImpl& control);
    void PlaceInTabOrderAfter(const ControlImpl& before, ControlImpl& control);
    // Tab and Shift+Tab: the focus to the next or previous visible, enabled tab stop.
    void MoveFocus(bool backwards);
    void FocusFirst();
    // The control that had the focus last, or the first one.
    void FocusLastOrFirst();

    void SetMenuBar(HMENU menu);
    void ApplyFrame();
    // The window moved to a screen of another density: it takes the frame the system suggests
    // and sizes its controls and fonts again from their designed values.
    void DensityChanged(int newDpi, const RECT& suggested);
    int Scaled(int designed) const { return platform::Scaled(designed, dpi); }

    TColor color = clBtnFace;
    TFont font;
    int clientWidth = 320;
    int clientHeight = 240;
    // The density of the screen the window is on.
    int dpi = ScreenDpi();
    bool framed = true;
    // The OK button that Enter presses anywhere in the window.
    ControlImpl* defaultButton = nullptr;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Activated(bool active);
    void KeepClientHeight();

    HWND window_ = nullptr;
    HMENU menu_ = nullptr;
    HWND lastFocus_ = nullptr;
    bool minimised_ = false;
    std::vector<ControlImpl*> tabOrder_;
};

// A notification or colour request about a child control, handed to that control.
bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

inline Win32FormImpl& Win32Impl(const TForm& form) {
    return static_cast<Win32FormImpl&>(form.Impl());
}

} // namespace platform
