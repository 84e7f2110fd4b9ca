// Controls: the pieces a form is built of. Each wraps one Qt widget that lives inside its
// parent's container; the widget goes with its parent or with the control, whichever goes first.
#pragma once

#include "Color.h"
#include "Font.h"

#include <initializer_list>
#include <string>

#include <QPointer>
#include <QWidget>

namespace platform {

class TWinControl;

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

    TColor Color() const { return color_; }
    virtual void SetColor(TColor color);
    const TFont& Font() const { return font_; }
    virtual void SetFont(const TFont& font);

    // The control's name in its window, also its Qt object name so that tests and tools find it.
    std::string Name() const;
    void SetName(const std::string& name);
    // What screen readers call the control; captions give their own.
    void SetAccessibleName(const std::string& name);

    // Moves the control onto another parent, keeping its bounds and visibility.
    void SetParent(TWinControl& parent);
    void SetFocus();
    bool Focused() const;

    // The Qt widget, for the layer's own use and for tests.
    QWidget* Handle() const { return widget_; }

protected:
    explicit TControl(QWidget* widget);

private:
    QPointer<QWidget> widget_;
    TColor color_ = clBtnFace;
    TFont font_;
};

// The order in which the Tab key visits the given controls of one window.
void SetTabOrder(std::initializer_list<const TControl*> controls);

// Something that holds controls: a form's client area or a panel.
class TWinControl {
public:
    QWidget* Container() const { return container_; }

protected:
    TWinControl() = default;
    void SetContainer(QWidget* container) { container_ = container; }

private:
    QWidget* container_ = nullptr;
};

} // namespace platform
