#include "FormImpl.h"
#include "Impl.h"
#include "testing/QtWidgets.h"

namespace platform {

QWidget* Handle(const TControl& control) {
    return control.Impl().Widget();
}

QWidget* Handle(const TForm& form) {
    return &form.Impl();
}

QWidget* ClientArea(const TWinControl& holder) {
    return &holder.Container();
}

QMenuBar* Handle(const TMainMenu& menu) {
    return menu.Impl().bar;
}

} // namespace platform
