// Reaches the modal dialog or box that stands open: it runs its own loop inside the handler
// under test, so a test can only get at it from a timer.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QDialog;

class ModalPoller : public QObject {
public:
    // Calls onOpen with the visible modal dialog every intervalMs milliseconds while one is open.
    ModalPoller(int intervalMs, std::function<void(QDialog&)> onOpen);

private:
    std::function<void(QDialog&)> onOpen_;
    QTimer timer_;
};
