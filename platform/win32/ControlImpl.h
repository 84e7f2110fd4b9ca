// The Win32 side of controls and of what holds them. Private to the layer.
//
// Every control is one child window: a native control (edit, button, rich edit), subclassed
// (SetWindowSubclass) so that its messages pass through OnMessage first, or a window of the layer's
// own class that the layer draws in Paint. The parent of a control hands the notifications and
// colour requests it gets about that control back to it (OnReflected). Bounds are kept as designed,
// in pixels at 96 dots per inch, and scaled to the screen's density at the window.
#pragma once

#include "Accessible.h"
#include "ControlState.h"
#include "platform/Control.h"

#include <windows.h>

#include <string>
#include <vector>

namespace platform {

class ControlImpl;
class Win32FormImpl;

// The density of the primary screen, in dots per inch: the one windows start on.
int ScreenDpi();
// Pixels at `dpi` for designed pixels at 96 dots per inch: the one rule of every size.
int Scaled(int designed, int dpi);
// The same on the primary screen, for what belongs to no form (the count dialog).
int Scaled(int designed);
COLORREF ToColorRef(TColor color);
// One font object per font and density, kept for the run: the program uses a handful.
HFONT FontHandle(const TFont& font, int dpi);
// The instance the layer's window classes belong to.
HINSTANCE ModuleInstance();
// A picture compiled into the program, by its resource path (":/SPLASH"); null for none.
HBITMAP LoadPictureResource(const std::string& resource);

class ContainerImpl {
public:
    // A panel may go before the controls on it (the table window's data grid is moved onto
    // its panel): they are then left without a parent, their windows gone with the panel's.
    virtual ~ContainerImpl();
    virtual HWND ContainerWindow() const = 0;
    // What shows through where a child draws nothing of its own.
    virtual TColor BackgroundColor() const = 0;
    // The font of the children that have none of their own.
    virtual const TFont& ChildFont() const = 0;
    virtual Win32FormImpl& Form() = 0;

    // The children in the order of their creation.
    std::vector<ControlImpl*> children;
    // Tells the children that take this holder's font or colour to show them again.
    void LooksChanged();
};

class ControlImpl : public ControlState {
public:
    // A window of the layer's own class when nativeClass is null, else that native control.
    ControlImpl(ContainerImpl& parent, const wchar_t* nativeClass, DWORD style, DWORD exStyle);
    ~ControlImpl() override;

    HWND Window() const { return window_; }
    // The control whose window this is, or that owns it (a grid's in-place editor).
    static ControlImpl* From(HWND window);
    static ControlImpl* Owning(HWND window);

    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // A notification or colour request the parent got from this control: true when handled.
    virtual bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Layer-drawn controls draw their whole client area here, off the screen.
    virtual void Paint(HDC dc, const RECT& area);
    virtual bool TabStop() const { return false; }
    // The focus by Tab, Shift+Tab or as the window's first control: an edit field selects its
    // whole text then, as the system's dialogs do.
    virtual void TakeFocus() { SetFocus(window_); }
    // What screen readers are told of the control; false for the standard object as it is.
    virtual bool DescribeForScreenReaders(AccessibleLooks& looks);
    // The font or the colour of the control or of its parent changed.
    virtual void LooksChanged();

    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
    void Invalidate() const;
    void ApplyBounds() override;
    void ApplyColor() override { LooksChanged(); }
    // The control's own font from now on, no longer its parent's.
    void ApplyFont() override {
        ownFont = true;
        LooksChanged();
    }
    void MoveTo(ContainerImpl& parent);

    const TFont& EffectiveFont() const { return ownFont ? font : parent->ChildFont(); }
    HFONT EffectiveFontHandle() const;
    // The density of the control's window, and designed pixels at it.
    int Dpi() const;
    int Scaled(int designed) const;

    ContainerImpl* parent; // null once the parent has gone
    Win32FormImpl& form;
    bool ownFont = false;
    std::wstring accessibleName;

private:
    // The control's messages, through the subclass of its window.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR);

    HWND window_ = nullptr;
    bool drawn_;
};

// Fills `area` with one colour.
void FillArea(HDC dc, const RECT& area, COLORREF colour);

} // namespace platform
