// A repeating timer: OnTimer runs, guarded, every Interval milliseconds while it is enabled.
// It is enabled from its creation on, so its first tick comes one interval after it.
#pragma once

#include <functional>
#include <memory>

class QTimer;

namespace platform {

class TTimer {
public:
    explicit TTimer(int interval);
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;
    ~TTimer();

    std::function<void()> OnTimer;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const;

private:
    std::unique_ptr<QTimer> timer_;
    bool enabled_ = true;
};

} // namespace platform
