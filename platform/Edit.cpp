#include "Edit.h"

#include <QLineEdit>

#include <limits>

namespace platform {

namespace {

QLineEdit* AsEdit(QWidget* widget) {
    return static_cast<QLineEdit*>(widget);
}

} // namespace

TEdit::TEdit(TWinControl& parent) : TControl(new QLineEdit(parent.Container())) {
    // Qt's own limit would cut long names at 32767 characters.
    AsEdit(Handle())->setMaxLength(std::numeric_limits<int>::max());
    SetColor(clWindow);
}

std::string TEdit::Text() const {
    return AsEdit(Handle())->text().toStdString();
}

void TEdit::SetText(const std::string& text) {
    AsEdit(Handle())->setText(QString::fromStdString(text));
}

} // namespace platform
