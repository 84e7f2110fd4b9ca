#include "platform/Timer.h"

#include "Impl.h"
#include "platform/Guard.h"

namespace platform {

TTimer::TTimer(int interval) : impl_(std::make_unique<TimerImpl>()) {
    // A coarse timer may fire up to 5 % early; the splash wait is never shorter than asked.
    impl_->setTimerType(Qt::PreciseTimer);
    impl_->setInterval(interval);
    QObject::connect(impl_.get(), &QTimer::timeout, impl_.get(), [this] { RunGuarded(OnTimer); });
    impl_->start();
}

TTimer::~TTimer() = default;

bool TTimer::Enabled() const {
    return impl_->isActive();
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled) {
        impl_->start();
    } else {
        impl_->stop();
    }
}

int TTimer::Interval() const {
    return impl_->interval();
}

} // namespace platform
