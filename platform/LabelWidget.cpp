#include "LabelWidget.h"

#include "Control.h"
#include "TextPainting.h"

#include <QPainter>

namespace platform {

LabelWidget::LabelWidget(const TControl& control, QWidget* parent)
    : QWidget(parent), control_(control) {
    setFocusPolicy(Qt::NoFocus);
}

// Nothing is filled: the parent shows through around the text.
void LabelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintCaption(painter, rect(), caption, font(), control_.Font().Color, alignment, false);
}

} // namespace platform
