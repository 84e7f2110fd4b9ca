#include "Guard.h"

#include "Application.h"

#include <exception>

namespace platform {

void RunGuarded(const std::function<void()>& handler) {
    if (!handler) {
        return;
    }
    try {
        handler();
    } catch (const std::exception& failure) {
        Application->ShowException(failure.what());
    } catch (...) {
        Application->ShowException("Unknown exception");
    }
}

} // namespace platform
