// The layer's few worker threads, shared by the loaders that decode files in the background:
// as many as the machine has cores, so that however many files are queued, the GL thread
// keeps its share of the processors. Jobs start in the order they were given. The threads
// start with the first job and are joined when the program ends; jobs not started by then
// are dropped (their futures report a broken promise).
// Use: std::future<int> answer = ofRunOnWorker<int>([] { return 42; });
#pragma once
#include <functional>
#include <future>
#include <memory>

void ofQueueOnWorker(std::function<void()> job);

template <class Result> std::future<Result> ofRunOnWorker(std::function<Result()> job) {
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
    std::future<Result> result = task->get_future();
    ofQueueOnWorker([task] { (*task)(); });
    return result;
}
