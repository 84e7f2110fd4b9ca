// The guard, the default error report, the message boxes and the About box.
#include "Placement.h"
#include "SystemCall.h"
#include "SystemLibrary.h"
#include "Text.h"
#include "Win32ApplicationImpl.h"
#include "Win32FormImpl.h"
#include "platform/AboutBox.h"
#include "platform/Application.h"
#include "platform/ErrorReport.h"
#include "platform/Guard.h"
#include "platform/MessageBoxes.h"

namespace platform {

void ShowErrorReport(const std::string& caption, const std::string& message) {
    ShowModalBox(caption, ErrorReportText(message));
}

// In the middle of the desktop, as every window of the program; every other window of the
// program waits for it.
void ShowModalBox(const std::string& caption, const std::string& text) {
    const ModalBox modal(BoxBlocks::TheProgram, nullptr);
    const CentreNextBox centred;
    MessageBoxW(BoxOwner(), Wide(text).c_str(), Wide(caption).c_str(),
                MB_OK | MB_ICONSTOP | MB_SETFOREGROUND);
}

void ShowErrorBox(const std::string& text) {
    ShowModalBox("Error", text);
}

// The shell's own About box, by its Unicode entry: the ANSI one would garble Russian texts under
// any non-Cyrillic code page.
void ShowAboutBox(const TForm& owner, const std::string& applicationText,
                  const std::string& otherText, const TIcon& icon) {
    const HICON iconHandle = icon.IsNull() ? nullptr : icon.Impl()->large;
    static const auto shellAbout =
        SystemEntry<int(WINAPI*)(HWND, LPCWSTR, LPCWSTR, HICON)>(L"shell32.dll", "ShellAboutW");
    if (shellAbout == nullptr) {
        throw SystemCallFailure("ShellAboutW", ERROR_PROC_NOT_FOUND);
    }
    const ModalBox modal(BoxBlocks::ItsOwner, &owner.Impl());
    const CentreNextBox centred;
    shellAbout(Win32Impl(owner).Window(), Wide(applicationText).c_str(), Wide(otherText).c_str(),
               iconHandle);
}

} // namespace platform
