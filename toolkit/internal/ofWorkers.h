// The layer's few worker threads, shared by the loaders that decode files in the background:
// as many as this process has cores (ofCoresAvailable), so that however many files are
// queued, the GL thread keeps its share of the processors. Jobs start in the order they were
// given. The threads start with the first job and are joined when the program ends; jobs not
// started by then are dropped (their futures report a broken promise). Where the system
// refuses threads, the jobs run on those it gave, or on the calling thread as they are queued
// when it gave none.
// Use: std::future<int> answer = ofRunOnWorker<int>([] { return 42; });
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// One pool; the layer's loaders share a process-wide one through ofQueueOnWorker. A pool of
// its own serves a test.
class ofWorkerPool {
public:
    explicit ofWorkerPool(int threadCount = 0);  // 0: one a core
    ~ofWorkerPool();
    ofWorkerPool(const ofWorkerPool&) = delete;
    ofWorkerPool& operator=(const ofWorkerPool&) = delete;

    void queue(std::function<void()> job);
    // How many threads were started (0 before the first job).
    int threadCount();

private:
    void work();

    const int wanted_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool started_ = false;
    bool stopping_ = false;
};

void ofQueueOnWorker(std::function<void()> job);

template <class Result> std::future<Result> ofRunOnWorker(std::function<Result()> job) {
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
    std::future<Result> result = task->get_future();
    ofQueueOnWorker([task] { (*task)(); });
    return result;
}
