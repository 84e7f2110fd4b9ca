#include "InputQuery.h"

#include "Application.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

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

// The whole dialog, frame included, centred.
void CentreOnScreen(QWidget& dialog) {
    dialog.adjustSize();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // The frame the window system adds is known once the native window exists.
    dialog.winId();
    const QMargins frame =
        dialog.windowHandle() != nullptr ? dialog.windowHandle()->frameMargins() : QMargins();
    const QSize size = dialog.size().grownBy(frame);
    const QRect area = screen->availableGeometry();
    dialog.move(area.left() + std::max(0, (area.width() - size.width()) / 2),
                area.top() + std::max(0, (area.height() - size.height()) / 2));
}

} // namespace

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    QDialog dialog;
    dialog.setWindowTitle(QString::fromStdString(caption));
    dialog.setWindowModality(Qt::ApplicationModal);
    // A dialog frame: a close button but no minimise or maximise button, and no resizing.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (Application != nullptr) {
        dialog.setWindowIcon(Application->Icon());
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
    CentreOnScreen(dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    value = edit->text().toStdString();
    return true;
}

} // namespace platform
