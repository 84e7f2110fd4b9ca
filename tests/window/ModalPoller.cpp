/*
 * Asks Qt for its active modal widget on each timer tick and passes it on only if it is a visible
 * QDialog.
 */
#include "ModalPoller.h"

#include <QApplication>
#include <QDialog>

#include <utility>

ModalPoller::ModalPoller(int intervalMs, std::function<void(QDialog&)> onOpen)
    : onOpen_(std::move(onOpen)) {
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->isVisible()) {
            onOpen_(*dialog);
        }
    });
    timer_.start();
}
