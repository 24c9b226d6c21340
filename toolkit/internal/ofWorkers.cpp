#include "ofWorkers.h"
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {
class Workers {
public:
    ~Workers() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    void queue(std::function<void()> job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (threads_.empty()) {
                const unsigned count = std::max(1u, std::thread::hardware_concurrency());
                for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
            }
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    void work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (stopping_) return;  // the program is ending: jobs not started are dropped
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

Workers& workers() {
    static Workers w;
    return w;
}
}  // namespace

void ofQueueOnWorker(std::function<void()> job) { workers().queue(std::move(job)); }
