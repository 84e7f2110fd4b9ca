#include "InputDialogAnswerer.h"

#include "Centring.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

QPushButton* ButtonNamed(QDialog& dialog, const QString& text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

} // namespace

void TypeText(QWidget* widget, const QString& text) {
    for (const QChar letter : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
}

InputDialogAnswerer::InputDialogAnswerer() {
    // Polls, because the dialog runs its own loop inside the handler under test.
    poll_.setInterval(5);
    connect(&poll_, &QTimer::timeout, this, &InputDialogAnswerer::AnswerOpenDialog);
    poll_.start();
}

void InputDialogAnswerer::AnswerOpenDialog() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || qobject_cast<QMessageBox*>(dialog) != nullptr ||
        !dialog->isVisible()) {
        return;
    }
    auto* edit = dialog->findChild<QLineEdit*>();
    auto* label = dialog->findChild<QLabel*>();
    if (edit == nullptr || label == nullptr) {
        return;
    }
    SeenInputDialog seen{dialog->windowTitle(),
                         label->text(),
                         label->wordWrap(),
                         edit->text(),
                         edit->selectedText(),
                         edit->maxLength(),
                         {},
                         {},
                         dialog->windowModality() == Qt::ApplicationModal,
                         CentredOnDesktop(*dialog)};
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        seen.buttons << button->text();
        if (button->isDefault()) {
            seen.defaultButton = button->text();
        }
    }
    dialogs.push_back(seen);
    if (whileOpen) {
        whileOpen();
    }

    const InputAnswer answer =
        answers.empty() ? InputAnswer{Leave::Ok, QString(), true} : answers.front();
    if (!answers.empty()) {
        answers.pop_front();
    }
    if (!answer.keep) {
        if (answer.typed.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Delete);
        } else {
            TypeText(edit, answer.typed);
        }
    }
    switch (answer.leave) {
    case Leave::Ok:
        if (QPushButton* ok = ButtonNamed(*dialog, "OK")) {
            ok->click();
        }
        break;
    case Leave::Enter:
        QTest::keyClick(edit, Qt::Key_Return);
        break;
    case Leave::Cancel:
        if (QPushButton* cancel = ButtonNamed(*dialog, "Cancel")) {
            cancel->click();
        }
        break;
    case Leave::Escape:
        QTest::keyClick(edit, Qt::Key_Escape);
        break;
    case Leave::TitleBar:
        dialog->close();
        break;
    }
}
