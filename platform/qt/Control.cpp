/*
 * Carries a control's position, visibility, looks, names and focus over to the Qt widget that its
 * ControlImpl points to. Geometry, visibility and names are kept by the widget alone and read back
 * from it. The designed colour and font are stored in the impl first, then turned into palette and
 * font settings, and LooksChanged comes last so that a self-painting control sees the new values.
 */
#include "platform/Control.h"

#include "Impl.h"

#include <QPalette>

namespace platform {

TControl::TControl(std::unique_ptr<ControlImpl> impl) : impl_(std::move(impl)) {}

TControl::~TControl() = default;

namespace {

// The impl's pointer turns null when a parent widget takes this one with it, and it is not checked
// here: a control may be used only while its widget lives.
QWidget& W(const TControl& control) {
    return *control.Impl().Widget();
}

} // namespace

bool TControl::Visible() const {
    // Asks whether the widget itself is hidden, not whether it is on screen: a control that was
    // not hidden still counts as visible while its form is.
    return !W(*this).isHidden();
}

void TControl::SetVisible(bool visible) {
    W(*this).setVisible(visible);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    W(*this).setGeometry(left, top, width, height);
}

int TControl::Left() const {
    return W(*this).geometry().left();
}

int TControl::Top() const {
    return W(*this).geometry().top();
}

int TControl::Width() const {
    return W(*this).geometry().width();
}

int TControl::Height() const {
    return W(*this).geometry().height();
}

void TControl::SetLeft(int left) {
    W(*this).move(left, W(*this).geometry().top());
}

void TControl::SetWidth(int width) {
    W(*this).resize(width, W(*this).height());
}

void TControl::SetHeight(int height) {
    W(*this).resize(W(*this).width(), height);
}

TColor TControl::Color() const {
    return impl_->color;
}

const TFont& TControl::Font() const {
    return impl_->font;
}

void TControl::SetColor(TColor color) {
    impl_->color = color;
    QWidget& widget = W(*this);
    QPalette palette = widget.palette();
    // The role is asked of the widget, since widgets differ in the one they paint their background
    // with. A system colour is resolved now; only the impl keeps its name.
    palette.setColor(widget.backgroundRole(), ToQColor(color));
    widget.setPalette(palette);
    widget.setAutoFillBackground(impl_->fillsBackground);
    impl_->LooksChanged();
}

void TControl::SetFont(const TFont& font) {
    impl_->font = font;
    QWidget& widget = W(*this);
    widget.setFont(ToQFont(font));
    // A QFont has no colour, so it goes into the palette, under each of the roles that labels,
    // edits and buttons draw their text with.
    const QColor text = ToQColor(font.Color);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    widget.setPalette(palette);
    impl_->LooksChanged();
}

std::string TControl::Name() const {
    return W(*this).objectName().toStdString();
}

void TControl::SetName(const std::string& name) {
    W(*this).setObjectName(QString::fromStdString(name));
}

void TControl::SetAccessibleName(const std::string& name) {
    W(*this).setAccessibleName(QString::fromStdString(name));
}

void TControl::SetParent(TWinControl& parent) {
    // Qt hides a widget that changes its parent and may move it.
    QWidget& widget = W(*this);
    // Read before the move, and by isHidden: isVisible would be false on a form not yet shown, and
    // the control would then be hidden for good.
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

// Links neighbours pair by pair: a, b, c gives a to b, then b to c. Fewer than two controls change
// nothing. The null test only skips the first round; the controls must exist and share a window.
void SetTabOrder(std::initializer_list<const TControl*> controls) {
    const TControl* previous = nullptr;
    for (const TControl* control : controls) {
        if (previous != nullptr) {
            QWidget::setTabOrder(&W(*previous), &W(*control));
        }
        previous = control;
    }
}

} // namespace platform
