#include "platform/Timer.h"

#include "SystemCall.h"
#include "platform/Guard.h"

#include <windows.h>

#include <map>

namespace platform {

class TimerImpl {
public:
    TTimer* timer;
    int interval;
    int period = 0; // of the system timer, the interval but after an early tick
    UINT_PTR id = 0;
    ULONGLONG armed = 0;
};

namespace {

std::map<UINT_PTR, TimerImpl*>& TimersById() {
    static std::map<UINT_PTR, TimerImpl*> timers;
    return timers;
}

void Arm(TimerImpl& impl, int delay);

void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = TimersById().find(id);
    if (found == TimersById().end()) {
        return;
    }
    TimerImpl& impl = *found->second;
    // The system may tick a little early; a tick never comes before its interval is over.
    const ULONGLONG elapsed = GetTickCount64() - impl.armed;
    // Arming again can fail like the first arming: the failure is reported from here, outside
    // any handler, and the timer is left disabled.
    if (elapsed < static_cast<ULONGLONG>(impl.interval)) {
        KillTimer(nullptr, impl.id);
        TimersById().erase(impl.id);
        impl.id = 0;
        const ULONGLONG start = impl.armed;
        RunGuarded([&impl, elapsed] { Arm(impl, impl.interval - static_cast<int>(elapsed)); });
        impl.armed = start;
        return;
    }
    if (impl.period != impl.interval) {
        KillTimer(nullptr, impl.id);
        TimersById().erase(impl.id);
        impl.id = 0;
        if (!RunGuarded([&impl] { Arm(impl, impl.interval); })) {
            return;
        }
    }
    impl.armed = GetTickCount64();
    const std::function<void()> onTimer = impl.timer->OnTimer;
    RunGuarded(onTimer);
}

void Arm(TimerImpl& impl, int delay) {
    impl.armed = GetTickCount64();
    impl.period = delay > 0 ? delay : 1;
    impl.id = Checked(SetTimer(nullptr, 0, static_cast<UINT>(impl.period), Tick), "SetTimer");
    TimersById()[impl.id] = &impl;
}

void Disarm(TimerImpl& impl) {
    if (impl.id != 0) {
        KillTimer(nullptr, impl.id);
        TimersById().erase(impl.id);
        impl.id = 0;
    }
}

} // namespace

TTimer::TTimer(int interval) : impl_(std::make_unique<TimerImpl>()) {
    impl_->timer = this;
    impl_->interval = interval;
    Arm(*impl_, interval);
}

TTimer::~TTimer() {
    Disarm(*impl_);
}

bool TTimer::Enabled() const {
    return impl_->id != 0;
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == Enabled()) {
        return;
    }
    if (enabled) {
        Arm(*impl_, impl_->interval);
    } else {
        Disarm(*impl_);
    }
}

int TTimer::Interval() const {
    return impl_->interval;
}

} // namespace platform
