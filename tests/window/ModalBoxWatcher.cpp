/*
 * Polls for an open message box, records it, runs the test's callback and ends the box with result
 * 0, pressing no button.
 */
#include "ModalBoxWatcher.h"

#include "Centring.h"

#include <QAbstractButton>

ModalBoxWatcher::ModalBoxWatcher()
    : poll_(5, [this](QDialog& dialog) {
          if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
              Close(*box);
          }
      }) {}

void ModalBoxWatcher::Close(QMessageBox& box) {
    QStringList buttons;
    for (QAbstractButton* button : box.buttons()) {
        buttons << button->text();
    }
    const Qt::WindowFlags flags = box.windowFlags();
    // Without CustomizeWindowHint the frame's buttons are left to the platform's defaults, which
    // counts as minimisable here.
    boxes.push_back({box.windowTitle(), box.text(), box.icon(), buttons,
                     box.windowModality() == Qt::ApplicationModal, CentredOnDesktop(box),
                     !flags.testFlag(Qt::CustomizeWindowHint) ||
                         flags.testAnyFlags(Qt::WindowMinMaxButtonsHint)});
    if (whileOpen) {
        whileOpen();
    }
    box.done(0);
}
