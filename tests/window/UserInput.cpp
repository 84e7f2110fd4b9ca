/*
 * Drives widgets through Qt Test key events and window state, and finds buttons at any depth below
 * the window.
 */
#include "UserInput.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>

void TypeText(QWidget* widget, const QString& text) {
    for (const QChar key : text) {
        if (key == u'\b') {
            QTest::keyClick(widget, Qt::Key_Backspace);
        } else {
            // The text carries the character, so letters without a key code of their own still
            // arrive.
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(key),
                                Qt::NoModifier);
        }
    }
}

QPushButton* ButtonNamed(QWidget& window, const QString& caption) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == caption) {
            return button;
        }
    }
    return nullptr;
}

void SetMinimised(QWidget* window, bool minimised) {
    // Changes one flag and keeps the others, such as maximised.
    window->setWindowState(minimised ? window->windowState() | Qt::WindowMinimized
                                     : window->windowState() & ~Qt::WindowMinimized);
}
