// Work done on threads of its own and handed back in the order it was given: tables computed
// side by side, their results written as the input has them.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace leontief::cli {

template <typename Result> class OrderedWork {
public:
    // threads: 1 or fewer does each piece of work at once, on the caller's thread. Where the
    // system cannot start as many (a limit on memory or processes), fewer do the work.
    explicit OrderedWork(int threads) {
        for (int t = 0; threads > 1 && t < threads; ++t) {
            try {
                workers_.emplace_back([this] { Work(); });
            } catch (const std::system_error&) {
                break;
            }
        }
    }

    ~OrderedWork() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& worker : workers_) {
            worker.join();
        }
    }

    OrderedWork(const OrderedWork&) = delete;
    OrderedWork& operator=(const OrderedWork&) = delete;

    void Submit(std::function<Result()> work) {
        std::packaged_task<Result()> task(std::move(work));
        results_.push_back(task.get_future());
        if (workers_.empty()) {
            task();
            return;
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(task));
        }
        wake_.notify_one();
    }

    std::size_t Pending() const { return results_.size(); }

    bool FrontReady() const {
        return front_ ||
               results_.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    // The oldest result, waited for. What its work threw is thrown here.
    const Result& Front() {
        if (!front_) {
            front_ = results_.front().get();
        }
        return *front_;
    }

    Result TakeFront() {
        Front();
        Result result = std::move(*front_);
        front_.reset();
        results_.pop_front();
        return result;
    }

private:
    void Work() {
        for (;;) {
            std::packaged_task<Result()> task;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (queue_.empty()) {
                    return;
                }
                task = std::move(queue_.front());
                queue_.pop_front();
            }
            task();
        }
    }

    std::deque<std::future<Result>> results_;
    std::optional<Result> front_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<Result()>> queue_;
    bool stopping_ = false;
};

} // namespace leontief::cli
