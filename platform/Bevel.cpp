/*
 * Passes shape and style to the BevelWidget made by the constructor and requests a repaint after
 * each change; the unchecked cast relies on that constructor.
 */
#include "Bevel.h"

#include "BevelWidget.h"

namespace platform {

namespace {

BevelWidget* AsBevel(QWidget* widget) {
    return static_cast<BevelWidget*>(widget);
}

} // namespace

TBevel::TBevel(TWinControl& parent) : TControl(new BevelWidget(parent.Container())) {}

void TBevel::SetShape(TBevelShape shape) {
    AsBevel(Handle())->shape = shape;
    Handle()->update();
}

void TBevel::SetStyle(TBevelStyle style) {
    AsBevel(Handle())->style = style;
    Handle()->update();
}

} // namespace platform
