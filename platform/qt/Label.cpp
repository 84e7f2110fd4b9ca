#include "platform/Label.h"
#include "Impl.h"
#include "Painting.h"
#include "platform/Control.h"

#include <QPainter>
#include <QString>
#include <QWidget>

namespace platform {

// The Qt side of a label. Private to the layer.
class TControl;

class LabelWidget : public QWidget {
public:
    LabelWidget(const TControl& control, QWidget* parent);

    void SetCaption(const QString& caption);
    const QString& Caption() const { return caption_; }
    void SetAlignment(Qt::Alignment alignment);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TControl& control_;
    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
};

LabelWidget::LabelWidget(const TControl& control, QWidget* parent)
    : QWidget(parent), control_(control) {
    setFocusPolicy(Qt::NoFocus);
}

void LabelWidget::SetCaption(const QString& caption) {
    caption_ = caption;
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

TLabel::TLabel(TWinControl& parent)
    : TControl(std::make_unique<ControlImpl>(new LabelWidget(*this, &parent.Container()))) {}

void TLabel::SetCaption(const std::string& caption) {
    WidgetOf<LabelWidget>(*this).SetCaption(QString::fromStdString(caption));
}

std::string TLabel::Caption() const {
    return WidgetOf<LabelWidget>(*this).Caption().toStdString();
}

void TLabel::SetAlignment(TAlignment alignment) {
    Qt::Alignment flag = Qt::AlignLeft;
    if (alignment == TAlignment::RightJustify) {
        flag = Qt::AlignRight;
    } else if (alignment == TAlignment::Center) {
        flag = Qt::AlignHCenter;
    }
    WidgetOf<LabelWidget>(*this).SetAlignment(flag);
}

void TLabel::SetColor(TColor color) {
    TControl::SetColor(color);
    Impl().Widget()->setAutoFillBackground(false);
}

} // namespace platform
