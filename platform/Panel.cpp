/*
 * Wraps a PanelWidget as a control that can hold others. The caption is stored in the widget and
 * the bevels here; each setter asks for a repaint.
 */
#include "Panel.h"

#include "Guard.h"
#include "PanelWidget.h"

namespace platform {

namespace {

PanelWidget* AsPanel(QWidget* widget) {
    return static_cast<PanelWidget*>(widget);
}

} // namespace

TPanel::TPanel(TWinControl& parent) : TControl(new PanelWidget(*this, parent.Container())) {
    // The panel's own widget becomes the container, so controls given this panel as parent are
    // built inside it.
    SetContainer(Handle());
}

void TPanel::SetCaption(const std::string& caption) {
    AsPanel(Handle())->caption = QString::fromStdString(caption);
    Handle()->update();
}

std::string TPanel::Caption() const {
    return AsPanel(Handle())->caption.toStdString();
}

void TPanel::SetBevelOuter(TBevelCut cut) {
    outer_ = cut;
    Handle()->update();
}

void TPanel::SetBevelInner(TBevelCut cut) {
    inner_ = cut;
    Handle()->update();
}

void TPanel::Click() {
    RunGuarded(OnClick);
}

void TPanel::Press() {
    AsPanel(Handle())->Press();
}

} // namespace platform
