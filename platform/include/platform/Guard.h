// The guard every event handler runs in. A failure the handler does not catch ends the
// handler where it happened (what it already did stays done), goes to the default error
// report, and the program goes on: no exception ever crosses the window system's message loop.
#pragma once

#include <functional>

namespace platform {

// An empty handler is no handler: nothing runs. False when the handler failed; the failure has
// been reported by then.
bool RunGuarded(const std::function<void()>& handler);

} // namespace platform
