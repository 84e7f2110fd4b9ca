// Controls: the pieces a form is built of. Each wraps one Qt widget that lives inside its
// parent's container; the widget goes with its parent or with the control, whichever goes first.
#pragma once

#include "Font.h"

#include <cstdint>

#include <QPointer>
#include <QWidget>

namespace platform {

// A colour as a Windows colour word, 0x00BBGGRR: red in the low byte.
using TColor = std::uint32_t;

constexpr TColor RGBColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<TColor>(red) | static_cast<TColor>(green) << 8 |
           static_cast<TColor>(blue) << 16;
}

QColor ToQColor(TColor color);

class TControl {
public:
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl();

    bool Visible() const;
    void SetVisible(bool visible);
    // Left and top within the parent's client area.
    void SetBounds(int left, int top, int width, int height);
    void SetColor(TColor color);
    void SetFont(const TFont& font);

    // The Qt widget, for the layer's own use and for tests.
    QWidget* Handle() const { return widget_; }

protected:
    explicit TControl(QWidget* widget);

private:
    QPointer<QWidget> widget_;
};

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
