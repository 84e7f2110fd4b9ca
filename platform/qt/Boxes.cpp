#include "Impl.h"
#include "QtFormImpl.h"
#include "WindowPlacement.h"
#include "platform/Application.h"
#include "platform/ErrorReport.h"
#include "platform/MessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>

namespace platform {

void ShowModalBox(const std::string& caption, const std::string& text) {
    const ModalBox modal(BoxBlocks::TheProgram, nullptr);
    Centred<QMessageBox> box(QMessageBox::Critical, QString::fromStdString(caption),
                             QString::fromStdString(text), QMessageBox::NoButton);
    box.setWindowModality(ModalityFor(BoxBlocks::TheProgram));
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

void ShowErrorReport(const std::string& caption, const std::string& message) {
    ShowModalBox(caption, ErrorReportText(message));
}

} // namespace platform
