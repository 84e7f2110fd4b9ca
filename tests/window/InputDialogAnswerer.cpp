/*
 * Polls for an open dialog that is no message box, records its looks, runs the test's callback and
 * then plays the next queued answer. Text goes in first and the dialog is left last, as leaving it
 * ends the dialog's own loop.
 */
#include "InputDialogAnswerer.h"

#include "Centring.h"
#include "UserInput.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

InputDialogAnswerer::InputDialogAnswerer()
    : poll_(5, [this](QDialog& dialog) {
          if (qobject_cast<QMessageBox*>(&dialog) == nullptr) {
              AnswerOpenDialog(dialog);
          }
      }) {}

void InputDialogAnswerer::AnswerOpenDialog(QDialog& dialog) {
    auto* edit = dialog.findChild<QLineEdit*>();
    auto* label = dialog.findChild<QLabel*>();
    // Both are needed below, so a dialog lacking either is passed over and uses up no answer.
    if (edit == nullptr || label == nullptr) {
        return;
    }
    SeenInputDialog seen{dialog.windowTitle(),
                         label->text(),
                         label->wordWrap(),
                         edit->text(),
                         edit->selectedText(),
                         edit->maxLength(),
                         {},
                         {},
                         dialog.windowModality() == Qt::ApplicationModal,
                         CentredOnDesktop(dialog)};
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        seen.buttons << button->text();
        if (button->isDefault()) {
            seen.defaultButton = button->text();
        }
    }
    // Stored before whileOpen runs, so the callback finds this dialog's entry already in dialogs.
    dialogs.push_back(seen);
    if (whileOpen) {
        whileOpen();
    }

    // Copied out of the queue, because pop_front destroys the queue's own element.
    const InputAnswer answer =
        answers.empty() ? InputAnswer{Leave::Ok, QString(), true} : answers.front();
    if (!answers.empty()) {
        answers.pop_front();
    }
    if (!answer.keep) {
        // An empty text holds no keys to type, so Delete clears the selection instead.
        if (answer.typed.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Delete);
        } else {
            TypeText(edit, answer.typed);
        }
    }
    switch (answer.leave) {
    case Leave::Ok:
        if (QPushButton* ok = ButtonNamed(dialog, "OK")) {
            ok->click();
        }
        break;
    case Leave::Enter:
        QTest::keyClick(edit, Qt::Key_Return);
        break;
    case Leave::Cancel:
        if (QPushButton* cancel = ButtonNamed(dialog, "Cancel")) {
            cancel->click();
        }
        break;
    case Leave::Escape:
        QTest::keyClick(edit, Qt::Key_Escape);
        break;
    case Leave::TitleBar:
        dialog.close();
        break;
    }
}
