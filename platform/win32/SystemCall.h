// Calls of the system that can fail: a failed one throws, with the call's name and the system's
// own message for its error, so that it ends in the default error report (through the handler
// guard) instead of leaving a null handle to be used later. Private to the layer.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

namespace platform {

class SystemCallFailure : public std::runtime_error {
public:
    SystemCallFailure(const char* call, DWORD error);
    DWORD Error() const { return error_; }

private:
    DWORD error_;
};

// The system's text for an error code, in the user's language, without its line end.
std::string SystemMessage(DWORD error);

// Throws for the call that just failed, with the error it left (GetLastError).
[[noreturn]] void ThrowLastError(const char* call);

// A handle, or any result that is null or zero on failure, passed on when it is good.
template <class Result> Result Checked(Result result, const char* call) {
    if (!result) {
        ThrowLastError(call);
    }
    return result;
}

} // namespace platform

namespace platform {

// RegisterClassExW, checked; a class this module registered before is no failure.
void RegisterWindowClass(const WNDCLASSEXW& windowClass);

} // namespace platform
