// For tests only: the Qt widgets and values behind the vocabulary's objects, so that a test
// can send them real input and read back what Qt shows.
#pragma once

#include "platform/Color.h"
#include "platform/Control.h"
#include "platform/Form.h"
#include "platform/Icon.h"
#include "platform/Menu.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QMenuBar>
#include <QWidget>

namespace platform {

QWidget* Handle(const TControl& control);
QWidget* Handle(const TForm& form);
QMenuBar* Handle(const TMainMenu& menu);
// The widget the controls on a form or panel are children of.
QWidget* ClientArea(const TWinControl& holder);

QColor ToQColor(TColor color);
QFont ToQFont(const TFont& font);
QIcon ToQIcon(const TIcon& icon);

} // namespace platform
