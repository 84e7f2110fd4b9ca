#include "Timer.h"

#include "Guard.h"

#include <QTimer>

namespace platform {

TTimer::TTimer(int interval) : timer_(std::make_unique<QTimer>()) {
    // A coarse timer may fire up to 5 % early; the splash wait is never shorter than asked.
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(interval);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { RunGuarded(OnTimer); });
    timer_->start();
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled) {
        timer_->start();
    } else {
        timer_->stop();
    }
}

int TTimer::Interval() const {
    return timer_->interval();
}

} // namespace platform
