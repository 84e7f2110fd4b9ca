/*
 * Submits small jobs to OrderedWork and checks that their results are taken in the order of
 * submission, with an exception kept for its own turn.
 */
#include "ordered_work.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace leontief::cli {
namespace {

// Job 0 sleeps 40 * 40 = 1600 microseconds and job 39 only 40.
TEST(OrderedWork, ResultsComeInTheOrderGivenWhateverFinishesFirst) {
    OrderedWork<int> work(4);
    for (int i = 0; i < 40; ++i) {
        work.Submit([i] {
            // The earlier, the longer: later work finishes first.
            std::this_thread::sleep_for(std::chrono::microseconds(40 * (40 - i)));
            return i;
        });
    }
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(work.TakeFront(), i);
    }
    EXPECT_EQ(work.Pending(), 0u);
}

TEST(OrderedWork, AFailureIsThrownInItsTurnAndTheRestGoesOn) {
    for (const int threads : {1, 3}) {
        OrderedWork<int> work(threads);
        work.Submit([] { return 1; });
        work.Submit([]() -> int { throw std::runtime_error("second"); });
        work.Submit([] { return 3; });
        EXPECT_EQ(work.TakeFront(), 1);
        // Front throws the job's exception and also removes that job, so the next TakeFront gives
        // 3.
        EXPECT_THROW(work.Front(), std::runtime_error) << threads;
        EXPECT_EQ(work.TakeFront(), 3) << threads;
    }
}

TEST(OrderedWork, OneThreadWorksAtOnce) {
    OrderedWork<int> work(1);
    bool done = false;
    work.Submit([&done] {
        done = true;
        return 0;
    });
    // Reading done without a lock relies on Submit running the job before it returns when there is
    // one thread.
    EXPECT_TRUE(done);
    EXPECT_TRUE(work.FrontReady());
}

} // namespace
} // namespace leontief::cli
