/*
 * Wraps a BitBtnWidget as a control: the widget holds caption, glyph and default state, and its
 * clicks run OnClick through RunGuarded.
 */
#include "BitBtn.h"

#include "BitBtnGlyph.h"
#include "BitBtnWidget.h"
#include "Guard.h"

namespace platform {

namespace {

BitBtnWidget* AsBitBtn(QWidget* widget) {
    return static_cast<BitBtnWidget*>(widget);
}

} // namespace

TBitBtn::TBitBtn(TWinControl& parent) : TControl(new BitBtnWidget(parent.Container())) {
    QObject::connect(AsBitBtn(Handle()), &QPushButton::clicked, [this] { RunGuarded(OnClick); });
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    BitBtnWidget* button = AsBitBtn(Handle());
    // Other kinds keep the present caption and glyph but lose the default role below.
    if (kind == TBitBtnKind::OK) {
        button->setText(QStringLiteral("OK"));
        button->glyph = OkGlyph();
    }
    button->SetDefaultOfWindow(kind == TBitBtnKind::OK);
    button->update();
}

std::string TBitBtn::Caption() const {
    return AsBitBtn(Handle())->text().toStdString();
}

bool TBitBtn::Default() const {
    return AsBitBtn(Handle())->DefaultOfWindow();
}

void TBitBtn::Click() {
    // Emits clicked like a real press, so OnClick runs guarded; a disabled button ignores it.
    AsBitBtn(Handle())->click();
}

} // namespace platform
