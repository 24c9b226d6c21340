// The layer's worker threads: every queued job runs and hands back its result, and exactly as
// many run at once as this process has cores, however many are queued; and those cores are the
// ones its affinity allows (a container's cpuset, taskset), not all the machine has.
#include "fields/row_workers.h"
#include "internal/ofWorkers.h"
#include "ofThread.h"
#include <sched.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

TEST(Workers, RunEveryJobWithAsManyAtOnceAsTheMachineHasCores) {
    using Clock = std::chrono::steady_clock;
    const int cores = ofCoresAvailable();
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

// The calling thread's affinity narrowed to its first `count` cores while it lives.
class NarrowedAffinity {
public:
    explicit NarrowedAffinity(int count) {
        sched_getaffinity(0, sizeof before_, &before_);
        cpu_set_t narrowed;
        CPU_ZERO(&narrowed);
        for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < count; ++cpu)
            if (CPU_ISSET(cpu, &before_)) CPU_SET(cpu, &narrowed), ++kept;
        sched_setaffinity(0, sizeof narrowed, &narrowed);
    }
    ~NarrowedAffinity() { sched_setaffinity(0, sizeof before_, &before_); }

private:
    cpu_set_t before_;
};

TEST(Workers, PoolsTakeTheCoresTheAffinityAllows) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    const int allowed = CPU_COUNT(&all);
    EXPECT_EQ(ofCoresAvailable(), allowed);
    for (int count : {1, 2}) {
        if (count > allowed) continue;
        NarrowedAffinity narrowed(count);
        EXPECT_EQ(ofCoresAvailable(), count) << count << " cores allowed";
        EXPECT_EQ(RowWorkers().threadCount(), count) << count << " cores allowed";
    }
}
