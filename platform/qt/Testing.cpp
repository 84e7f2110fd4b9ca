/*
 * Reaches through the implementation objects to their Qt widgets; nothing is created here, so a
 * pointer lasts only as long as its widget.
 */
#include "Impl.h"
#include "QtFormImpl.h"
#include "testing/QtWidgets.h"

namespace platform {

QWidget* Handle(const TControl& control) {
    return control.Impl().Widget();
}

QWidget* Handle(const TForm& form) {
    return &QtImpl(form);
}

QWidget* ClientArea(const TWinControl& holder) {
    return &holder.Container();
}

QMenuBar* Handle(const TMainMenu& menu) {
    return menu.Impl().bar;
}

} // namespace platform
