/*
 * Shows the program's about box over the owner form: on Windows through the shell's own dialog,
 * which needs UTF-16 text and a native icon handle, elsewhere through RunAboutDialog.
 */
#include "AboutBox.h"

#include "Form.h"

#include <QString>
#include <QWidget>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <QImage>
#include <QPixmap>

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>
#else
#include "AboutDialog.h"
#endif

namespace platform {

#ifdef Q_OS_WIN

// The Unicode entry: the ANSI one would garble Russian texts under any non-Cyrillic code page.
void ShowAboutBox(const TForm& owner, const std::string& applicationText,
                  const std::string& otherText, const QIcon& icon) {
    // Named locals, because utf16() points into the string, which must outlive the call below.
    const QString application = QString::fromStdString(applicationText);
    const QString other = QString::fromStdString(otherText);
    const auto window = reinterpret_cast<HWND>(owner.Handle()->winId());
    HICON iconHandle = icon.isNull() ? nullptr : icon.pixmap(32, 32).toImage().toHICON();
    ShellAboutW(window, reinterpret_cast<LPCWSTR>(application.utf16()),
                reinterpret_cast<LPCWSTR>(other.utf16()), iconHandle);
    // toHICON hands ownership of the icon to its caller, so it is released once the dialog has
    // returned.
    if (iconHandle != nullptr) {
        DestroyIcon(iconHandle);
    }
}

#else

void ShowAboutBox(const TForm& owner, const std::string& applicationText,
                  const std::string& otherText, const QIcon& icon) {
    RunAboutDialog(owner.Handle(), QString::fromStdString(applicationText),
                   QString::fromStdString(otherText), icon);
}

#endif

} // namespace platform
