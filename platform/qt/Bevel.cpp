#include "platform/Bevel.h"
#include "Impl.h"
#include "Painting.h"

#include <QPainter>
#include <QWidget>

namespace platform {

// The Qt side of a bevel: lines in the light and dark edge colours, nothing filled between.
//   Box:    a rectangle, dark on the top and left when lowered (a sunken area);
//   Frame:  an etched rectangle, a dark and a light outline one line apart (lowered: dark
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
    const QRect device = DeviceRect(painter, rect());
    const int line = EdgeWidth(painter);
    const auto fill = [&painter](int x, int y, int w, int h, const QColor& color) {
        FillDevicePixels(painter, QRect(x, y, w, h), color);
    };
    const int left = device.left();
    const int top = device.top();
    const int w = device.width();
    const int h = device.height();
    switch (shape_) {
    case TBevelShape::Box:
        PaintEdgeLines(painter, device, raised, palette());
        break;
    case TBevelShape::Frame:
        // The second outline goes first, so the first one wins where the two cross.
        PaintOutline(painter, device.adjusted(line, line, 0, 0), line, second, second);
        PaintOutline(painter, device.adjusted(0, 0, -line, -line), line, first, first);
        break;
    case TBevelShape::TopLine:
        fill(left, top, w, line, first);
        fill(left, top + line, w, line, second);
        break;
    case TBevelShape::BottomLine:
        fill(left, top + h - 2 * line, w, line, first);
        fill(left, top + h - line, w, line, second);
        break;
    case TBevelShape::LeftLine:
        fill(left, top, line, h, first);
        fill(left + line, top, line, h, second);
        break;
    case TBevelShape::RightLine:
        fill(left + w - 2 * line, top, line, h, first);
        fill(left + w - line, top, line, h, second);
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
