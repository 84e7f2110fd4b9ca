// The Qt sides of the vocabulary's objects: what a control, a holder of controls, a timer, a
// menu and an icon are in Qt. Private to the layer.
#pragma once

#include "ControlState.h"
#include "platform/Color.h"
#include "platform/Control.h"
#include "platform/Font.h"
#include "platform/Icon.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QAction;
class QMenu;
class QMenuBar;

namespace platform {

// The widget lives inside its parent's container and goes with its parent or with the control,
// whichever goes first. The designed colour and font are kept here, once: a system colour's
// name cannot be read back from the palette it was turned into.
class ControlImpl : public ControlState {
public:
    explicit ControlImpl(QWidget* widget) : widget_(widget) {}
    ~ControlImpl() override { delete widget_.data(); }

    QWidget* Widget() const { return widget_; }
    void ApplyBounds() override;
    void ApplyColor() override;
    void ApplyFont() override;
    void ApplyName() override;
    // After the colour or the font changed: a control that paints them itself follows.
    virtual void LooksChanged() {}

    // A label shows its parent's colour, whatever its own.
    bool fillsBackground = true;

private:
    QPointer<QWidget> widget_;
};

// A form's client area, or a panel: the parent widget of the controls on it.
class ContainerImpl : public QWidget {
public:
    using QWidget::QWidget;
};

class TimerImpl : public QTimer {};

class MainMenuImpl {
public:
    QMenuBar* bar = nullptr;
};

// An item of the menu bar has a menu; an item under it has only its action.
class MenuItemImpl {
public:
    QPointer<QMenu> submenu;
    QPointer<QAction> action;
};

class IconImpl {
public:
    QIcon icon;
};

// The widget of a control, of the layer's own kind.
template <class Widget> Widget& WidgetOf(const TControl& control) {
    return *static_cast<Widget*>(control.Impl().Widget());
}

QColor ToQColor(TColor color);
QFont ToQFont(const TFont& font);
TIcon IconFrom(const QIcon& icon);
QIcon ToQIcon(const TIcon& icon);

} // namespace platform
