#include "StaticText.h"

#include "Impl.h"

#include "StaticTextWidget.h"

namespace platform {
TStaticText::TStaticText(TWinControl& parent)
    : TControl(std::make_unique<ControlImpl>(new StaticTextWidget(*this, &parent.Container()))) {}

void TStaticText::SetCaption(const std::string& caption) {
    WidgetOf<StaticTextWidget>(*this).SetCaption(QString::fromStdString(caption));
}

std::string TStaticText::Caption() const {
    return WidgetOf<StaticTextWidget>(*this).Caption().toStdString();
}

} // namespace platform
