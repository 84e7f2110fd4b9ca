/*
 * Wraps a StaticTextWidget as a control, with the caption stored in the widget.
 */
#include "StaticText.h"

#include "StaticTextWidget.h"

namespace platform {

namespace {

StaticTextWidget* AsStaticText(QWidget* widget) {
    return static_cast<StaticTextWidget*>(widget);
}

} // namespace

TStaticText::TStaticText(TWinControl& parent)
    : TControl(new StaticTextWidget(*this, parent.Container())) {}

void TStaticText::SetCaption(const std::string& caption) {
    AsStaticText(Handle())->caption = QString::fromStdString(caption);
    // Screen readers get the caption as the accessible name; this replaces a name set earlier by
    // other means.
    Handle()->setAccessibleName(QString::fromStdString(caption));
    Handle()->update();
}

std::string TStaticText::Caption() const {
    return AsStaticText(Handle())->caption.toStdString();
}

} // namespace platform
