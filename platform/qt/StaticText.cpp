/*
 * Shows a caption centred across a filled, outlined box that stays out of the tab order. The
 * control converts between UTF-8 and QString and passes the text to its widget, which keeps it. A
 * new caption schedules a repaint, and painting asks the control for its colours.
 */
#include "platform/StaticText.h"
#include "Impl.h"
#include "Painting.h"
#include "platform/Control.h"

#include <QPainter>
#include <QString>
#include <QWidget>

namespace platform {

// The Qt side of a static text. Private to the layer.
class TControl;

class StaticTextWidget : public QWidget {
public:
    StaticTextWidget(const TControl& control, QWidget* parent);

    void SetCaption(const QString& caption);
    const QString& Caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TControl& control_;
    QString caption_;
};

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
    // The flat border: one edge line of the window frame colour.
    const QColor border = palette().color(QPalette::Shadow);
    PaintOutline(painter, DeviceRect(painter, area), EdgeWidth(painter), border, border);
    // The caption keeps one pixel clear on each side for the border: a widget of 100 by 20 leaves
    // it 98 by 18.
    PaintCaption(painter, area.adjusted(1, 1, -1, -1), caption_, font(), control_.Font().Color,
                 Qt::AlignHCenter, true);
}

// The widget is created before the TControl base, so its constructor may only store the reference
// to *this and must not call the control.
TStaticText::TStaticText(TWinControl& parent)
    : TControl(std::make_unique<ControlImpl>(new StaticTextWidget(*this, &parent.Container()))) {}

void TStaticText::SetCaption(const std::string& caption) {
    WidgetOf<StaticTextWidget>(*this).SetCaption(QString::fromStdString(caption));
}

std::string TStaticText::Caption() const {
    return WidgetOf<StaticTextWidget>(*this).Caption().toStdString();
}

} // namespace platform
