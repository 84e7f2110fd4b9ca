// Answers the text-input dialogs a test provokes as a user would, noting what each one showed:
// it types the answer over the selected text and leaves the dialog the way the answer says.
// With no answer queued it presses OK on the text as it stands.
#pragma once

#include "ModalPoller.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

struct SeenInputDialog {
    QString caption;
    QString prompt;
    bool promptWraps;
    QString text;
    QString selectedText;
    int maxLength;
    QStringList buttons;
    QString defaultButton;
    bool applicationModal;
    bool centredOnDesktop;
};

enum class Leave { Ok, Enter, Cancel, Escape, TitleBar };
Q_DECLARE_METATYPE(Leave)

struct InputAnswer {
    Leave leave = Leave::Ok;
    QString typed;     // typed over the selection, unless `keep`
    bool keep = false; // leaves the text as it opened
};

class InputDialogAnswerer : public QObject {
public:
    InputDialogAnswerer();

    std::vector<SeenInputDialog> dialogs;
    std::deque<InputAnswer> answers;
    // Runs while each dialog is still open, before it is answered.
    std::function<void()> whileOpen;

    void Answer(const QString& typed, Leave leave = Leave::Ok) {
        answers.push_back({leave, typed, false});
    }
    void Leaving(Leave leave) { answers.push_back({leave, QString(), true}); }

private:
    void AnswerOpenDialog(QDialog& dialog);

    ModalPoller poll_;
};
