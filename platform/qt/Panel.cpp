#include "platform/Panel.h"

#include "Impl.h"
#include "PanelWidget.h"
#include "platform/Guard.h"

namespace platform {

TPanel::TPanel(TWinControl& parent)
    : TControl(std::make_unique<ControlImpl>(new PanelWidget(*this, &parent.Container()))) {
    SetContainer(WidgetOf<PanelWidget>(*this));
}

void TPanel::SetCaption(const std::string& caption) {
    WidgetOf<PanelWidget>(*this).SetCaption(QString::fromStdString(caption));
}

std::string TPanel::Caption() const {
    return WidgetOf<PanelWidget>(*this).Caption().toStdString();
}

void TPanel::SetBevelOuter(TBevelCut cut) {
    WidgetOf<PanelWidget>(*this).SetBevels(cut, BevelInner());
}

void TPanel::SetBevelInner(TBevelCut cut) {
    WidgetOf<PanelWidget>(*this).SetBevels(BevelOuter(), cut);
}

TBevelCut TPanel::BevelOuter() const {
    return WidgetOf<PanelWidget>(*this).BevelOuter();
}

TBevelCut TPanel::BevelInner() const {
    return WidgetOf<PanelWidget>(*this).BevelInner();
}

void TPanel::Click() {
    RunGuarded(OnClick);
}

void TPanel::Press() {
    WidgetOf<PanelWidget>(*this).Press();
}

} // namespace platform
