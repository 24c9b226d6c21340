// The layer's worker threads: every queued job runs and hands back its result, and exactly as
// many run at once as the machine has cores, however many are queued.
#include "internal/ofWorkers.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

TEST(Workers, RunEveryJobWithAsManyAtOnceAsTheMachineHasCores) {
    using Clock = std::chrono::steady_clock;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Only a pool with fewer threads than cores keeps the jobs waiting this long.
    const auto giveUp = Clock::now() + std::chrono::seconds(30);
    std::atomic<int> running{0}, mostAtOnce{0};
    std::vector<std::future<int>> results;
    for (int i = 0; i < 4 * cores; ++i) {
        results.push_back(ofRunOnWorker<int>([i, cores, giveUp, &running, &mostAtOnce] {
            const int now = ++running;
            int seen = mostAtOnce.load();
            while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) {
            }
            // Each job holds its thread until every core has had a job at once, then a little
            // longer, for a thread too many to take one beside them.
            while (mostAtOnce.load() < cores && Clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            --running;
            return i * i;
        }));
    }
    for (int i = 0; i < static_cast<int>(results.size()); ++i) EXPECT_EQ(results[i].get(), i * i);
    EXPECT_EQ(mostAtOnce.load(), cores);
}
