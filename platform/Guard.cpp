// The handler guard, the same for both layers: the failure goes to the application's report.
#include "platform/Guard.h"

#include "platform/Application.h"

#include <exception>

namespace platform {

bool RunGuarded(const std::function<void()>& handler) {
    if (!handler) {
        return true;
    }
    try {
        handler();
        return true;
    } catch (const std::exception& failure) {
        Application->ShowException(failure.what());
    } catch (...) {
        Application->ShowException("Unknown exception");
    }
    return false;
}

} // namespace platform
