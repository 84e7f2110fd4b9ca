// Threads that share out the rows of the exchange steps of a large table, while it is the only
// table being computed (tables side by side already keep every processor busy).
//
// A step's rows are cut into small ranges that whoever is free claims, the table's own thread
// among them; it waits only for ranges that another thread has claimed and is computing. A
// helper that the system does not run meanwhile claims nothing, so a busy machine costs the
// table its helpers, not its progress.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "gross_output.h"

namespace leontief::cli {

class RowTeam final : public RowSharing {
public:
    explicit RowTeam(int helpers);
    ~RowTeam();
    RowTeam(const RowTeam&) = delete;
    RowTeam& operator=(const RowTeam&) = delete;

    void ShareRows(int n, const std::function<void(int first, int last)>& rows) override;

    // Counts a table being computed while it lives.
    class Busy {
    public:
        explicit Busy(RowTeam& team) : team_(team) { ++team_.busy_; }
        ~Busy() { --team_.busy_; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        RowTeam& team_;
    };

private:
    // Claims and computes ranges of the step whose number is step while any is left.
    void ClaimRanges(std::uint32_t step);
    void Help();

    std::atomic<int> busy_{0};
    std::mutex leader_; // one table at a time has the team
    // The step's number in the high half, the next range to claim in the low half.
    std::atomic<std::uint64_t> ticket_{0};
    std::atomic<int> done_{0};
    // Of the current step; written before its number is published in ticket_, read by a helper
    // that has claimed a range of it.
    std::atomic<const std::function<void(int, int)>*> rows_{nullptr};
    std::atomic<int> n_{0}, ranges_{0};

    std::mutex mutex_;
    std::condition_variable started_, finished_;
    int sleeping_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> helpers_;
};

} // namespace leontief::cli
