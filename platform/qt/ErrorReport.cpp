#include "ErrorReport.h"

#include "MessageBoxes.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace platform {

std::string ErrorReportText(const std::string& message) {
    // Compared as unsigned bytes, so the lead byte of a non-ASCII UTF-8 character counts as
    // above the full stop, as the character itself does.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + '.';
    }
    return message;
}

void ShowErrorReport(const std::string& caption, const std::string& message) {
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
