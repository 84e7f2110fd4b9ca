/*
 * Paints a caption centred across a box in the control's colour. A new caption schedules a
 * repaint, and painting reads the control's colours afresh.
 */
#include "StaticTextWidget.h"

#include "TextPainting.h"
#include "platform/Control.h"

#include <QPainter>

namespace platform {

StaticTextWidget::StaticTextWidget(const TControl& control, QWidget* parent)
    : QWidget(parent), control_(control) {
    setFocusPolicy(Qt::NoFocus);
}

void StaticTextWidget::SetCaption(const QString& caption) {
    caption_ = caption;
    setAccessibleName(caption);
    update();
}

void StaticTextWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, ToQColor(control_.Color()));
    // The flat border: one pixel of the window frame colour.
    painter.setPen(palette().color(QPalette::Shadow));
    // A one-pixel pen covers one pixel more than the size given, so 99 by 19 outlines a 100 by 20
    // widget.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    PaintCaption(painter, area.adjusted(1, 1, -1, -1), caption_, font(), control_.Font().Color,
                 Qt::AlignHCenter, true);
}

} // namespace platform
