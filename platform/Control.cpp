/*
 * Gives every control its common behaviour by forwarding to the Qt widget it is constructed with
 * and deletes. Position, visibility and names are read back from the widget, so they have no
 * second copy here. Colour and font are also stored as given, since the widget only receives their
 * Qt conversions.
 */
#include "Control.h"

#include <QPalette>

namespace platform {

TControl::TControl(QWidget* widget) : widget_(widget) {}

// A panel destroyed before the controls on it has taken their widgets with it already.
TControl::~TControl() {
    delete widget_.data();
}

bool TControl::Visible() const {
    // Not isVisible(), which is false for a control whose window is not shown yet; this asks only
    // whether the control itself is hidden.
    return !widget_->isHidden();
}

void TControl::SetVisible(bool visible) {
    widget_->setVisible(visible);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    widget_->setGeometry(left, top, width, height);
}

int TControl::Left() const {
    return widget_->geometry().left();
}

int TControl::Top() const {
    return widget_->geometry().top();
}

int TControl::Width() const {
    return widget_->geometry().width();
}

int TControl::Height() const {
    return widget_->geometry().height();
}

void TControl::SetLeft(int left) {
    widget_->move(left, widget_->geometry().top());
}

void TControl::SetWidth(int width) {
    widget_->resize(width, widget_->height());
}

void TControl::SetHeight(int height) {
    widget_->resize(widget_->width(), height);
}

void TControl::SetColor(TColor color) {
    color_ = color;
    QPalette palette = widget_->palette();
    palette.setColor(widget_->backgroundRole(), ToQColor(color));
    widget_->setPalette(palette);
    // Without this a child widget may leave its background unpainted and let the parent show
    // through.
    widget_->setAutoFillBackground(true);
    widget_->update();
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    widget_->setFont(ToQFont(font));
    const QColor text = ToQColor(font.Color);
    QPalette palette = widget_->palette();
    // Widgets draw text in different roles: labels use WindowText, edit fields Text and buttons
    // ButtonText. Setting all three makes the font colour work for each.
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    widget_->setPalette(palette);
    widget_->update();
}

std::string TControl::Name() const {
    return widget_->objectName().toStdString();
}

void TControl::SetName(const std::string& name) {
    widget_->setObjectName(QString::fromStdString(name));
}

void TControl::SetAccessibleName(const std::string& name) {
    widget_->setAccessibleName(QString::fromStdString(name));
}

void TControl::SetParent(TWinControl& parent) {
    // Qt hides a widget that changes its parent and may move it.
    const bool visible = !widget_->isHidden();
    const QRect bounds = widget_->geometry();
    widget_->setParent(parent.Container());
    widget_->setGeometry(bounds);
    widget_->setVisible(visible);
}

void TControl::SetFocus() {
    widget_->setFocus(Qt::OtherFocusReason);
}

bool TControl::Focused() const {
    return widget_->hasFocus();
}

// Links neighbours from first to last: for a, b, c it sets a before b, then b before c. A list of
// one or none changes nothing.
void SetTabOrder(std::initializer_list<const TControl*> controls) {
    const TControl* previous = nullptr;
    for (const TControl* control : controls) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous->Handle(), control->Handle());
        }
        previous = control;
    }
}

} // namespace platform
