// The Qt side of a bevel: lines in the light and dark edge colours, nothing filled between.
//   Box:    a rectangle, dark on the top and left when lowered (a sunken area);
//   Frame:  an etched rectangle, a dark and a light outline one pixel apart (lowered: dark
//           outside at the top and left), as a frame around a title;
//   TopLine, BottomLine, LeftLine, RightLine: one etched line along that edge.
// Raised swaps the two colours. Private to the layer.
#pragma once

#include "platform/Bevel.h"

#include <QWidget>

namespace platform {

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

} // namespace platform
