#include "ModalBoxWatcher.h"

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
    boxes.push_back({box->windowTitle(), box->text(), box->icon(), buttons,
                     box->windowModality() == Qt::ApplicationModal});
    if (whileOpen) {
        whileOpen();
    }
    box->done(0);
}
