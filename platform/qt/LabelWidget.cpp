/*
 * A label that paints its own caption. Setters store the value and schedule a repaint; the text
 * colour is read from the control at each paint, so the control must outlive any painting.
 */
#include "LabelWidget.h"

#include "TextPainting.h"
#include "platform/Control.h"

#include <QPainter>

namespace platform {

LabelWidget::LabelWidget(const TControl& control, QWidget* parent)
    : QWidget(parent), control_(control) {
    setFocusPolicy(Qt::NoFocus);
}

void LabelWidget::SetCaption(const QString& caption) {
    caption_ = caption;
    // A plain QWidget has no text of its own to offer screen readers.
    setAccessibleName(caption);
    update();
}

void LabelWidget::SetAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

// Nothing is filled: the parent shows through around the text.
void LabelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintCaption(painter, rect(), caption_, font(), control_.Font().Color, alignment_, false);
}

} // namespace platform
