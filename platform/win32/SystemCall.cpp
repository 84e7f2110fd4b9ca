/*
 * Turns a failed system call into an exception: ThrowLastError takes the thread's last error code,
 * and SystemCallFailure joins the call's name to the text that SystemMessage finds for it.
 */
#include "SystemCall.h"

#include "Text.h"

#include <cwctype>

namespace platform {

std::string SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0 || text == nullptr) {
        // Without a system text the number itself is shown: 5 gives "system error 5".
        return "system error " + std::to_string(error);
    }
    std::wstring message(text, length);
    // The system allocated this buffer for the caller to free, so the text is copied out first.
    LocalFree(text);
    while (!message.empty() && std::iswspace(static_cast<wint_t>(message.back())) != 0) {
        message.pop_back();
    }
    return Utf8(message);
}

SystemCallFailure::SystemCallFailure(const char* call, DWORD error)
    : std::runtime_error(std::string(call) + ": " + SystemMessage(error)), error_(error) {}

void ThrowLastError(const char* call) {
    // The code is read before SystemMessage runs, whose own system calls could replace it.
    throw SystemCallFailure(call, GetLastError());
}

} // namespace platform

namespace platform {

void RegisterWindowClass(const WNDCLASSEXW& windowClass) {
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        ThrowLastError("RegisterClassExW");
    }
}

} // namespace platform
