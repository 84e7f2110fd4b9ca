// What the window tests do as a user would: type, find a button by its caption, minimise.
#pragma once

#include <QString>

class QPushButton;
class QWidget;

// Types the text key by key into the widget, Cyrillic letters too; '\b' presses Backspace.
void TypeText(QWidget* widget, const QString& text);

// The push button among the window's children that reads `caption`, or null.
QPushButton* ButtonNamed(QWidget& window, const QString& caption);

// Minimises or restores the window as a window manager would, through its window state.
void SetMinimised(QWidget* window, bool minimised);
