#include "Control.h"

#include <QPalette>

namespace platform {

QColor ToQColor(TColor color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>(color >> 8 & 0xFF),
                  static_cast<int>(color >> 16 & 0xFF));
}

TControl::TControl(QWidget* widget) : widget_(widget) {}

// A panel destroyed before the controls on it has taken their widgets with it already.
TControl::~TControl() {
    delete widget_.data();
}

bool TControl::Visible() const {
    return !widget_->isHidden();
}

void TControl::SetVisible(bool visible) {
    widget_->setVisible(visible);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    widget_->setGeometry(left, top, width, height);
}

void TControl::SetColor(TColor color) {
    QPalette palette = widget_->palette();
    palette.setColor(widget_->backgroundRole(), ToQColor(color));
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(true);
}

void TControl::SetFont(const TFont& font) {
    widget_->setFont(ToQFont(font));
}

} // namespace platform
