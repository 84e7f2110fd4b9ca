// A repeating timer: OnTimer runs, guarded, every Interval milliseconds while it is enabled.
// It is enabled from its creation on, so its first tick comes one interval after it, and never
// sooner.
#pragma once

#include <functional>
#include <memory>

namespace platform {

// The implementation's own side of a timer.
class TimerImpl;

class TTimer {
public:
    explicit TTimer(int interval);
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;
    ~TTimer();

    std::function<void()> OnTimer;

    bool Enabled() const;
    void SetEnabled(bool enabled);
    int Interval() const;

private:
    std::unique_ptr<TimerImpl> impl_;
};

} // namespace platform
