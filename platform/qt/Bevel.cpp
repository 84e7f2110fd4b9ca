#include "Bevel.h"

#include "Impl.h"

#include "BevelWidget.h"

namespace platform {
TBevel::TBevel(TWinControl& parent)
    : TControl(std::make_unique<ControlImpl>(new BevelWidget(&parent.Container()))) {}

void TBevel::SetShape(TBevelShape shape) {
    WidgetOf<BevelWidget>(*this).SetShape(shape);
}

void TBevel::SetStyle(TBevelStyle style) {
    WidgetOf<BevelWidget>(*this).SetStyle(style);
}

} // namespace platform
