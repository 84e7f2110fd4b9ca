#include "platform/BitBtn.h"

#include "BitBtnWidget.h"
#include "Impl.h"
#include "platform/Guard.h"

namespace platform {

TBitBtn::TBitBtn(TWinControl& parent)
    : TControl(std::make_unique<ControlImpl>(new BitBtnWidget(&parent.Container()))) {
    BitBtnWidget& button = WidgetOf<BitBtnWidget>(*this);
    QObject::connect(&button, &QPushButton::clicked, &button, [this] { RunGuarded(OnClick); });
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    WidgetOf<BitBtnWidget>(*this).SetKind(kind);
}

TBitBtnKind TBitBtn::Kind() const {
    return WidgetOf<BitBtnWidget>(*this).Kind();
}

std::string TBitBtn::Caption() const {
    return WidgetOf<BitBtnWidget>(*this).text().toStdString();
}

bool TBitBtn::Default() const {
    return WidgetOf<BitBtnWidget>(*this).DefaultOfWindow();
}

void TBitBtn::Click() {
    WidgetOf<BitBtnWidget>(*this).click();
}

} // namespace platform
