/*
 * A single-line text box whose text is held by the QLineEdit alone and converted from and to UTF-8
 * on each call.
 */
#include "Edit.h"

#include "Impl.h"

#include <QLineEdit>

#include <limits>

namespace platform {
TEdit::TEdit(TWinControl& parent)
    : TControl(std::make_unique<ControlImpl>(new QLineEdit(&parent.Container()))) {
    // Qt's own limit would cut long names at 32767 characters.
    WidgetOf<QLineEdit>(*this).setMaxLength(std::numeric_limits<int>::max());
    // Replaces the impl's initial clBtnFace, so that the stored colour and the palette agree from
    // the start.
    SetColor(clWindow);
}

std::string TEdit::Text() const {
    return WidgetOf<QLineEdit>(*this).text().toStdString();
}

void TEdit::SetText(const std::string& text) {
    WidgetOf<QLineEdit>(*this).setText(QString::fromStdString(text));
}

} // namespace platform
