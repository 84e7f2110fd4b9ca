/*
 * Pushes a control's recorded state to its Qt widget: the Apply methods copy bounds, colour, font
 * and name out of the state, while visibility, focus and the accessible name live in the widget
 * itself and are reached through W. W dereferences the widget unchecked, so these calls need one
 * that still exists.
 */
#include "platform/Control.h"

#include "Impl.h"

#include <QPalette>

namespace platform {

void ControlImpl::ApplyBounds() {
    widget_->setGeometry(left, top, width, height);
}

void ControlImpl::ApplyColor() {
    // Starts from the widget's current palette, as ApplyFont does, so that setting the background
    // keeps the text colours and the other way round.
    QPalette palette = widget_->palette();
    palette.setColor(widget_->backgroundRole(), ToQColor(color));
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(fillsBackground);
    LooksChanged();
}

void ControlImpl::ApplyFont() {
    widget_->setFont(ToQFont(font));
    const QColor text = ToQColor(font.Color);
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    widget_->setPalette(palette);
    LooksChanged();
}

void ControlImpl::ApplyName() {
    widget_->setObjectName(QString::fromStdString(name));
}

ControlState& StateOf(const TControl& control) {
    return control.Impl();
}

TControl::TControl(std::unique_ptr<ControlImpl> impl) : impl_(std::move(impl)) {}

TControl::~TControl() = default;

namespace {

QWidget& W(const TControl& control) {
    return *control.Impl().Widget();
}

} // namespace

bool TControl::Visible() const {
    // isHidden tells only whether the widget itself is hidden, so a control on a form not yet
    // shown still counts as visible.
    return !W(*this).isHidden();
}

void TControl::SetVisible(bool visible) {
    W(*this).setVisible(visible);
}

void TControl::SetAccessibleName(const std::string& name) {
    W(*this).setAccessibleName(QString::fromStdString(name));
}

void TControl::SetParent(TWinControl& parent) {
    // Qt hides a widget that changes its parent and may move it.
    QWidget& widget = W(*this);
    const bool visible = !widget.isHidden();
    const QRect bounds = widget.geometry();
    widget.setParent(&parent.Container());
    widget.setGeometry(bounds);
    widget.setVisible(visible);
}

void TControl::SetFocus() {
    W(*this).setFocus(Qt::OtherFocusReason);
}

bool TControl::Focused() const {
    return W(*this).hasFocus();
}

void SetTabOrder(std::initializer_list<const TControl*> controls) {
    const TControl* previous = nullptr;
    // Links neighbours pairwise: a, b, c gives a to b, then b to c. A list of one or none changes
    // nothing.
    for (const TControl* control : controls) {
        if (previous != nullptr) {
            QWidget::setTabOrder(&W(*previous), &W(*control));
        }
        previous = control;
    }
}

} // namespace platform
