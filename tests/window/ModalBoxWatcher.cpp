#include "ModalBoxWatcher.h"

#include "Centring.h"

#include <QAbstractButton>
#include <QApplication>

ModalBoxWatcher::ModalBoxWatcher() {
    // Polls, because the box runs its own loop inside the handler under test.
    poll_.setInterval(5);
    connect(&poll_, &QTimer::timeout, this, &ModalBoxWatcher::CloseOpenBox);
    poll_.start();
}

void ModalBoxWatcher::CloseOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
        return;
    }
    QStringList buttons;
    for (QAbstractButton* button : box->buttons()) {
        buttons << button->text();
    }
    const Qt::WindowFlags flags = box->windowFlags();
    boxes.push_back({box->windowTitle(), box->text(), box->icon(), buttons,
                     box->windowModality() == Qt::ApplicationModal, CentredOnDesktop(*box),
                     !flags.testFlag(Qt::CustomizeWindowHint) ||
                         flags.testAnyFlags(Qt::WindowMinMaxButtonsHint)});
    if (whileOpen) {
        whileOpen();
    }
    box->done(0);
}
