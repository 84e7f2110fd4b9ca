#include "MessageBoxes.h"

#include "Impl.h"
#include "WindowPlacement.h"
#include "platform/Application.h"

#include <QMessageBox>
#include <QPushButton>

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
    box.setEscapeButton(ok);
    box.exec();
}

void ShowErrorBox(const std::string& text) {
    ShowModalBox("Error", text);
}

} // namespace platform
