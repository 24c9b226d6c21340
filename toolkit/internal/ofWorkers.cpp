#include "ofWorkers.h"
#include "ofThread.h"
#include <system_error>

ofWorkerPool::ofWorkerPool(int threadCount)
    : wanted_(threadCount > 0 ? threadCount : ofCoresAvailable()) {}

ofWorkerPool::~ofWorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void ofWorkerPool::queue(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!started_) {
            started_ = true;
            // A thread the system refuses leaves the jobs to those already made.
            try {
                for (int i = 0; i < wanted_; ++i) threads_.push_back(ofStartThread([this] { work(); }));
            } catch (const std::system_error&) {
            }
        }
        if (!threads_.empty()) {
            jobs_.push_back(std::move(job));
            job = nullptr;
        }
    }
    if (job) {
        job();  // no thread at all: the caller does the work before going on
        return;
    }
    wake_.notify_one();
}

int ofWorkerPool::threadCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(threads_.size());
}

void ofWorkerPool::work() {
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

void ofQueueOnWorker(std::function<void()> job) {
    static ofWorkerPool pool;
    pool.queue(std::move(job));
}
