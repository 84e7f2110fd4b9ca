/*
 * Builds a critical message box with a single OK button, centres it and runs it in its own event
 * loop. The error variant only supplies the caption. The box lives on the stack, so the call
 * returns once it is closed.
 */
#include "MessageBoxes.h"

#include "Application.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace platform {

namespace {

void CentreOnScreen(QWidget& box) {
    box.adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // On an area 1920 wide starting at 0, a box 400 wide goes to 760. The max keeps a box
        // larger than the area at its top left corner.
        box.move(area.left() + std::max(0, (area.width() - box.width()) / 2),
                 area.top() + std::max(0, (area.height() - box.height()) / 2));
    }
}

} // namespace

void ShowModalBox(const std::string& caption, const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::NoButton);
    box.setWindowModality(Qt::ApplicationModal);
    if (Application != nullptr) {
        box.setWindowIcon(Application->Icon());
    }
    // Set explicitly: some platform themes would add a mnemonic underline.
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    // Escape and closing the window count as pressing OK.
    box.setEscapeButton(ok);
    CentreOnScreen(box);
    box.exec();
}

void ShowErrorBox(const std::string& text) {
    ShowModalBox("Error", text);
}

} // namespace platform
