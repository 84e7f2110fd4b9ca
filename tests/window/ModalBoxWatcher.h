// Closes the message boxes a test provokes, noting what each one showed, so that a modal box
// never waits for a user who is not there.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <vector>

struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    QStringList buttons;
    bool applicationModal;
};

class ModalBoxWatcher : public QObject {
public:
    ModalBoxWatcher();

    std::vector<SeenBox> boxes;

private:
    void CloseOpenBox();

    QTimer poll_;
};
