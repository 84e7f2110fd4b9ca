/*
 * Turns the page's "timer" messages into guarded calls of OnTimer, by way of an object that
 * listens under the page timer's id for as long as the TTimer keeps it.
 */
#include "platform/Timer.h"

#include "WebImpl.h"
#include "platform/Guard.h"

namespace platform {

// A page interval timer whose ticks come through the message queue.
class TimerImpl : public MessageTarget {
public:
    TimerImpl(TTimer& timer, int timerInterval)
        : id(page::CreateTimer(timerInterval)), interval(timerInterval), timer_(timer) {
        Listen(id, *this);
    }
    ~TimerImpl() override {
        // Stops the messages first, so that none can reach this object once it is gone.
        StopListening(id);
        page::Remove(id);
    }

    void Handle(const page::Message& message) override {
        // A tick queued before the timer was disabled runs nothing.
        if (message.kind == "timer" && enabled) {
            RunGuarded(timer_.OnTimer);
        }
    }

    const int id;
    const int interval;
    bool enabled = true;

private:
    TTimer& timer_;
};

TTimer::TTimer(int interval) : impl_(std::make_unique<TimerImpl>(*this, interval)) {}

TTimer::~TTimer() = default;

bool TTimer::Enabled() const {
    return impl_->enabled;
}

void TTimer::SetEnabled(bool enabled) {
    // Setting the same state again does nothing, so enabling a running timer does not start it a
    // second time.
    if (enabled == impl_->enabled) {
        return;
    }
    impl_->enabled = enabled;
    if (enabled) {
        page::StartTimer(impl_->id, impl_->interval);
    } else {
        page::StopTimer(impl_->id);
    }
}

int TTimer::Interval() const {
    return impl_->interval;
}

} // namespace platform
