/*
 * Keeps a label's caption and alignment in fields of its LabelWidget, which paints from them, so a
 * change shows only after update().
 */
#include "Label.h"

#include "LabelWidget.h"

namespace platform {

namespace {

LabelWidget* AsLabel(QWidget* widget) {
    return static_cast<LabelWidget*>(widget);
}

} // namespace

// The widget just stores the reference: this control is not constructed yet.
TLabel::TLabel(TWinControl& parent) : TControl(new LabelWidget(*this, parent.Container())) {}

void TLabel::SetCaption(const std::string& caption) {
    AsLabel(Handle())->caption = QString::fromStdString(caption);
    Handle()->setAccessibleName(QString::fromStdString(caption));
    Handle()->update();
}

std::string TLabel::Caption() const {
    return AsLabel(Handle())->caption.toStdString();
}

void TLabel::SetAlignment(TAlignment alignment) {
    Qt::Alignment flag = Qt::AlignLeft;
    if (alignment == TAlignment::RightJustify) {
        flag = Qt::AlignRight;
    } else if (alignment == TAlignment::Center) {
        flag = Qt::AlignHCenter;
    }
    AsLabel(Handle())->alignment = flag;
    Handle()->update();
}

void TLabel::SetColor(TColor color) {
    TControl::SetColor(color);
    // Must follow the base call, so that whatever it sets, the parent still shows through around
    // the text.
    Handle()->setAutoFillBackground(false);
}

} // namespace platform
