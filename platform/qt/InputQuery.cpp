#include "platform/InputQuery.h"

#include "Impl.h"
#include "QtFormImpl.h"
#include "WindowPlacement.h"
#include "platform/Application.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

namespace {

constexpr int kMaxLength = 255;
constexpr int kPromptWidth = 300;

QPushButton* AddButton(QHBoxLayout& row, QDialog& dialog, const char* caption) {
    // Set as they are: some platform themes would translate them or add a mnemonic underline.
    auto* button = new QPushButton(QString::fromLatin1(caption), &dialog);
    row.addWidget(button);
    return button;
}

} // namespace

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    const ModalBox modal(BoxBlocks::TheProgram, nullptr);
    Centred<QDialog> dialog;
    dialog.setWindowTitle(QString::fromStdString(caption));
    dialog.setWindowModality(ModalityFor(BoxBlocks::TheProgram));
    // A dialog frame: a close button but no minimise or maximise button, and no resizing.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (Application != nullptr) {
        dialog.setWindowIcon(ToQIcon(Application->Icon()));
    }

    auto* label = new QLabel(QString::fromStdString(prompt), &dialog);
    label->setWordWrap(true);
    label->setFixedWidth(kPromptWidth);
    auto* edit = new QLineEdit(&dialog);
    edit->setMaxLength(kMaxLength);
    edit->setText(QString::fromStdString(value));
    edit->selectAll();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = AddButton(*buttons, dialog, "OK");
    QPushButton* cancel = AddButton(*buttons, dialog, "Cancel");
    buttons->addStretch();
    // Enter presses OK, or the button that has the focus; QDialog itself gives Escape and the
    // close button to reject.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    edit->setFocus(Qt::OtherFocusReason);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    value = edit->text().toStdString();
    return true;
}

} // namespace platform
