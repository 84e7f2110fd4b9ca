// Closes the message boxes a test provokes, noting what each one showed, so that a modal box
// never waits for a user who is not there.
#pragma once

#include "ModalPoller.h"

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    QStringList buttons;
    bool applicationModal;
    bool centredOnDesktop;
    bool minimisable; // a minimise or maximise button on its frame
};

class ModalBoxWatcher : public QObject {
public:
    ModalBoxWatcher();

    std::vector<SeenBox> boxes;
    // Runs while each box is still open, before it is closed.
    std::function<void()> whileOpen;

private:
    void Close(QMessageBox& box);

    ModalPoller poll_;
};
