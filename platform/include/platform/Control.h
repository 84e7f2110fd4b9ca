// Controls: the pieces a form is built of. Each is one native control of the window system,
// or one drawn by the layer, inside its parent's client area; it goes with its parent or with
// the control, whichever goes first.
#pragma once

#include "platform/Color.h"
#include "platform/Font.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace platform {

class TWinControl;
// The implementation's own sides of a control and of a holder of controls.
class ControlImpl;
class ContainerImpl;

class TControl {
public:
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl();

    bool Visible() const;
    void SetVisible(bool visible);
    // Left and top within the parent's client area.
    void SetBounds(int left, int top, int width, int height);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetWidth(int width);
    void SetHeight(int height);

    TColor Color() const;
    virtual void SetColor(TColor color);
    const TFont& Font() const;
    virtual void SetFont(const TFont& font);

    // The control's name in its window, by which tests and tools find it.
    std::string Name() const;
    void SetName(const std::string& name);
    // What screen readers call the control; captions give their own.
    void SetAccessibleName(const std::string& name);

    // Moves the control onto another parent, keeping its bounds and visibility.
    void SetParent(TWinControl& parent);
    void SetFocus();
    bool Focused() const;

    // The implementation's side, for the layer's own use and for its tests.
    ControlImpl& Impl() const { return *impl_; }

protected:
    explicit TControl(std::unique_ptr<ControlImpl> impl);

private:
    std::unique_ptr<ControlImpl> impl_;
};

// The order in which the Tab key visits the given controls of one window.
void SetTabOrder(std::initializer_list<const TControl*> controls);

// Something that holds controls: a form's client area or a panel.
class TWinControl {
public:
    ContainerImpl& Container() const { return *container_; }

protected:
    TWinControl() = default;
    void SetContainer(ContainerImpl& container) { container_ = &container; }

private:
    ContainerImpl* container_ = nullptr;
};

} // namespace platform
