/*
 * Each job is published under the mutex with a new generation number; every thread then works out
 * its own rows from its index, and the caller waits until the helpers' busy count is zero. The job
 * fields stay unchanged until then, so runPart reads them unlocked. This holds for one job at a
 * time: a run() from a second thread or from inside a job would overwrite them.
 */
#include "fields/row_workers.h"
#include "ofThread.h"
#include <algorithm>
#include <system_error>

RowWorkers::RowWorkers() : RowWorkers(std::min(ofCoresAvailable(), 16)) {}

RowWorkers::RowWorkers(int threadCount) {
    // A thread the system refuses leaves the rows to those already made, down to the caller's.
    try {
        for (int i = 1; i < threadCount; ++i) helpers_.push_back(ofStartThread([this, i] { serve(i); }));
    } catch (const std::system_error&) {
    }
}

RowWorkers::~RowWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : helpers_) t.join();
}

void RowWorkers::runPart(int index) const {
    const long parts = threadCount();
    // 10 rows over 4 parts split into 0-2, 2-5, 5-7 and 7-10, ends excluded.
    const int begin = static_cast<int>(rows_ * index / parts);
    const int end = static_cast<int>(rows_ * (index + 1) / parts);
    if (begin < end) part_(job_, begin, end);
}

void RowWorkers::runParts(int rows, Part part, const void* job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        part_ = part;
        job_ = job;
        rows_ = rows;
        busy_ = static_cast<int>(helpers_.size());
        ++generation_;
    }
    wake_.notify_all();
    runPart(0);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
}

void RowWorkers::serve(int index) {
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The number marks a new job, not the wake-up, so one published before this thread
            // waits is still seen.
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
        }
        runPart(index);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (--busy_ == 0) done_.notify_one();
        }
    }
}
