#include "row_team.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace leontief::cli {

namespace {

// Steps follow one another within microseconds, so a thread first waits awake for the next
// one, or for the last ranges of a step, rather than through the kernel; after this it sleeps.
constexpr auto kAwake = std::chrono::microseconds(200);

// A range of this many rows of 64 to 255 elements takes a few microseconds.
constexpr int kRowsPerRange = 8;

inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

template <typename Done> bool SpinUntil(Done done) {
    const auto until = std::chrono::steady_clock::now() + kAwake;
    for (int i = 1;; ++i) {
        if (done()) {
            return true;
        }
        Pause();
        if (i % 64 == 0 && std::chrono::steady_clock::now() > until) {
            return false;
        }
    }
}

std::uint32_t StepOf(std::uint64_t ticket) {
    return static_cast<std::uint32_t>(ticket >> 32);
}

} // namespace

RowTeam::RowTeam(int helpers) {
    // Fewer helpers where the system cannot start as many.
    for (int h = 0; h < helpers; ++h) {
        try {
            helpers_.emplace_back([this] { Help(); });
        } catch (const std::system_error&) {
            break;
        }
    }
}

RowTeam::~RowTeam() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    started_.notify_all();
    for (std::thread& helper : helpers_) {
        helper.join();
    }
}

void RowTeam::ShareRows(int n, const std::function<void(int, int)>& rows) {
    std::unique_lock<std::mutex> leading(leader_, std::defer_lock);
    if (helpers_.empty() || n < 2 * kRowsPerRange || busy_.load() > 1 || !leading.try_lock()) {
        rows(0, n);
        return;
    }
    rows_.store(&rows);
    n_.store(n);
    ranges_.store((n + kRowsPerRange - 1) / kRowsPerRange);
    done_.store(0);
    const std::uint32_t step = StepOf(ticket_.load()) + 1;
    ticket_.store(std::uint64_t{step} << 32);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (sleeping_ > 0) {
            started_.notify_all();
        }
    }
    ClaimRanges(step);
    // Only ranges that a running helper has claimed are left.
    if (!SpinUntil([this] { return done_.load() == ranges_; })) {
        std::unique_lock<std::mutex> lock(mutex_);
        finished_.wait(lock, [this] { return done_.load() == ranges_; });
    }
}

void RowTeam::ClaimRanges(std::uint32_t step) {
    for (;;) {
        std::uint64_t ticket = ticket_.load();
        if (StepOf(ticket) != step) {
            return;
        }
        const auto range = static_cast<int>(ticket & 0xFFFFFFFFu);
        // The step cannot end before a claimed range is done, so its figures stay as they are.
        if (range >= ranges_ || !ticket_.compare_exchange_weak(ticket, ticket + 1)) {
            if (range >= ranges_) {
                return;
            }
            continue;
        }
        const int first = range * kRowsPerRange;
        (*rows_.load())(first, std::min(n_.load(), first + kRowsPerRange));
        if (done_.fetch_add(1) + 1 == ranges_) {
            const std::lock_guard<std::mutex> lock(mutex_);
            finished_.notify_one();
        }
    }
}

void RowTeam::Help() {
    std::uint32_t seen = 0;
    for (;;) {
        auto fresh = [this, &seen] { return StepOf(ticket_.load()) != seen; };
        if (!SpinUntil(fresh)) {
            std::unique_lock<std::mutex> lock(mutex_);
            ++sleeping_;
            started_.wait(lock, [&] { return stopping_ || fresh(); });
            --sleeping_;
            if (stopping_) {
                return;
            }
        }
        seen = StepOf(ticket_.load());
        ClaimRanges(seen);
    }
}

} // namespace leontief::cli
