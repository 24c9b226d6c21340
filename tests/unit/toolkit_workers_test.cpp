// The layer's worker threads: every queued job runs and hands back its result, and no more
// run at once than the machine has cores, however many are queued.
#include "internal/ofWorkers.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

TEST(Workers, RunEveryJobWithNoMoreAtOnceThanTheMachineHasCores) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::atomic<int> running{0}, mostAtOnce{0};
    std::vector<std::future<int>> results;
    for (int i = 0; i < 4 * cores; ++i) {
        results.push_back(ofRunOnWorker<int>([i, cores, &running, &mostAtOnce] {
            const int now = ++running;
            int seen = mostAtOnce.load();
            while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) {
            }
            // Each job waits a while for one more than the cores to run beside it.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
            while (mostAtOnce.load() <= cores && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            --running;
            return i * i;
        }));
    }
    for (int i = 0; i < static_cast<int>(results.size()); ++i) EXPECT_EQ(results[i].get(), i * i);
    EXPECT_LE(mostAtOnce.load(), cores);
    EXPECT_GE(mostAtOnce.load(), 1);
}
