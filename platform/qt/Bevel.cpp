#include "platform/Bevel.h"
#include "Impl.h"
#include "Painting.h"

#include <QPainter>
#include <QWidget>

namespace platform {

// The Qt side of a bevel: lines in the light and dark edge colours, nothing filled between.
//   Box:    a rectangle, dark on the top and left when lowered (a sunken area);
//   Frame:  an etched rectangle, a dark and a light outline one pixel apart (lowered: dark
//           outside at the top and left), as a frame around a title;
//   TopLine, BottomLine, LeftLine, RightLine: one etched line along that edge.
// Raised swaps the two colours. Private to the layer.
class BevelWidget : public QWidget {
public:
    explicit BevelWidget(QWidget* parent);

    void SetShape(TBevelShape shape);
    void SetStyle(TBevelStyle style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBevelShape shape_ = TBevelShape::Box;
    TBevelStyle style_ = TBevelStyle::Lowered;
};

BevelWidget::BevelWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // A bevel only decorates; clicks go to what lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BevelWidget::SetShape(TBevelShape shape) {
    shape_ = shape;
    update();
}

void BevelWidget::SetStyle(TBevelStyle style) {
    style_ = style;
    update();
}

void BevelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool raised = style_ == TBevelStyle::Raised;
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor first = raised ? light : dark;
    const QColor second = raised ? dark : light;
    const int w = width();
    const int h = height();
    switch (shape_) {
    case TBevelShape::Box:
        PaintEdgeLines(painter, rect(), raised, palette());
        break;
    case TBevelShape::Frame:
        // An outline drawn with drawRect covers one pixel more than the rect's size. The second
        // outline goes first, so the first one wins where the two cross.
        painter.setPen(second);
        painter.drawRect(QRect(1, 1, w - 2, h - 2));
        painter.setPen(first);
        painter.drawRect(QRect(0, 0, w - 2, h - 2));
        break;
    case TBevelShape::TopLine:
        painter.fillRect(QRect(0, 0, w, 1), first);
        painter.fillRect(QRect(0, 1, w, 1), second);
        break;
    case TBevelShape::BottomLine:
        painter.fillRect(QRect(0, h - 2, w, 1), first);
        painter.fillRect(QRect(0, h - 1, w, 1), second);
        break;
    case TBevelShape::LeftLine:
        painter.fillRect(QRect(0, 0, 1, h), first);
        painter.fillRect(QRect(1, 0, 1, h), second);
        break;
    case TBevelShape::RightLine:
        painter.fillRect(QRect(w - 2, 0, 1, h), first);
        painter.fillRect(QRect(w - 1, 0, 1, h), second);
        break;
    }
}

TBevel::TBevel(TWinControl& parent)
    : TControl(std::make_unique<ControlImpl>(new BevelWidget(&parent.Container()))) {}

void TBevel::SetShape(TBevelShape shape) {
    WidgetOf<BevelWidget>(*this).SetShape(shape);
}

void TBevel::SetStyle(TBevelStyle style) {
    WidgetOf<BevelWidget>(*this).SetStyle(style);
}

} // namespace platform
