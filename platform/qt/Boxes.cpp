/*
 * Shows critical message boxes that block the caller until they are answered. Both error functions
 * end in ShowModalBox; ShowErrorReport also notes the active window and its focused widget
 * beforehand and returns activation and focus to them afterwards.
 */
#include "Impl.h"
#include "WindowPlacement.h"
#include "platform/Application.h"
#include "platform/ErrorReport.h"
#include "platform/Guard.h"
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace platform {

void ShowModalBox(const std::string& caption, const std::string& text) {
    Centred<QMessageBox> box(QMessageBox::Critical, QString::fromStdString(caption),
                             QString::fromStdString(text), QMessageBox::NoButton);
    box.setWindowModality(Qt::ApplicationModal);
    // A box to answer, not to put away: no minimise or maximise button.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (Application != nullptr) {
        box.setWindowIcon(ToQIcon(Application->Icon()));
    }
    // Set explicitly: some platform themes would add a mnemonic underline.
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    // Escape and the title bar's close button then answer the box as OK does.
    box.setEscapeButton(ok);
    box.exec();
}

void ShowErrorBox(const std::string& text) {
    ShowModalBox("Error", text);
}

void ShowErrorReport(const std::string& caption, const std::string& message) {
    // Guarded pointers, because the box runs its own event loop: a window or widget destroyed
    // meanwhile reads as null below instead of dangling.
    QPointer<QWidget> active = QApplication::activeWindow();
    QPointer<QWidget> focus = active ? active->focusWidget() : nullptr;
    ShowModalBox(caption, ErrorReportText(message));
    if (active && active->isVisible()) {
        active->activateWindow();
        if (focus) {
            focus->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
}

} // namespace platform
