// A small pool of threads that share out the rows of a grid: run() cuts [0, rows) into one
// fixed contiguous part per thread (the caller's thread takes the first) and returns when all
// are done. Each part writes only its own rows, so the result never depends on the split.
// Use: RowWorkers workers; workers.run(fieldHeight, [&](int begin, int end) { ... });
#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class RowWorkers {
public:
    // One thread per core the process may run on (ofCoresAvailable), the caller's among them.
    // Where the system refuses a thread, the pool makes do with the threads it has, down to the
    // caller's alone (see threadCount()).
    RowWorkers();
    explicit RowWorkers(int threadCount);
    ~RowWorkers();
    RowWorkers(const RowWorkers&) = delete;
    RowWorkers& operator=(const RowWorkers&) = delete;

    int threadCount() const { return static_cast<int>(helpers_.size()) + 1; }

    template <class Job>
    void run(int rows, const Job& job) {
        runParts(rows, [](const void* j, int begin, int end) { (*static_cast<const Job*>(j))(begin, end); }, &job);
    }

private:
    using Part = void (*)(const void* job, int begin, int end);
    void runParts(int rows, Part part, const void* job);
    void serve(int index);
    void runPart(int index) const;

    std::vector<std::thread> helpers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    Part part_ = nullptr;
    const void* job_ = nullptr;
    int rows_ = 0;
    unsigned generation_ = 0;
    int busy_ = 0;
    bool stopping_ = false;
};
