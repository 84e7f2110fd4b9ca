#include "Label.h"

#include "Impl.h"

#include "LabelWidget.h"

namespace platform {
TLabel::TLabel(TWinControl& parent)
    : TControl(std::make_unique<ControlImpl>(new LabelWidget(*this, &parent.Container()))) {}

void TLabel::SetCaption(const std::string& caption) {
    WidgetOf<LabelWidget>(*this).SetCaption(QString::fromStdString(caption));
}

std::string TLabel::Caption() const {
    return WidgetOf<LabelWidget>(*this).Caption().toStdString();
}

void TLabel::SetAlignment(TAlignment alignment) {
    Qt::Alignment flag = Qt::AlignLeft;
    if (alignment == TAlignment::RightJustify) {
        flag = Qt::AlignRight;
    } else if (alignment == TAlignment::Center) {
        flag = Qt::AlignHCenter;
    }
    WidgetOf<LabelWidget>(*this).SetAlignment(flag);
}

void TLabel::SetColor(TColor color) {
    TControl::SetColor(color);
    Impl().Widget()->setAutoFillBackground(false);
}

} // namespace platform
