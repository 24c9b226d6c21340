// A system that refuses threads (a container's process limit, a low `ulimit -u`): the row
// workers and the decode pool carry on with the threads they were given, down to the calling
// thread alone, and what they compute does not change.
#include "fields/cpu_fields.h"
#include "fields/field_grid.h"
#include "fields/field_passes.h"
#include "fields/reaction_diffusion_seed.h"
#include "fields/row_workers.h"
#include "fields/smooth_life_seed.h"
#include "internal/ofWorkers.h"
#include "ofImage.h"
#include "show_random.h"
#include "ofThread.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace {
// Makes `allowed` threads, then refuses as the system does.
ofThreadFactory allowing(int allowed) {
    // Shared, so copies of the returned factory draw on one count. The count has no lock, so
    // threads must be asked for one at a time.
    auto left = std::make_shared<int>(allowed);
    return [left](std::function<void()> body) {
        // The exception type std::thread itself throws when the system cannot start a thread, so
        // callers meet the failure in its real form.
        if (*left <= 0) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again), "refused");
        --*left;
        return std::thread(std::move(body));
    };
}

class ThreadsRefused : public ::testing::Test {
protected:
    // The factory is process-wide state: an empty one replaces the refusing one even after a
    // failed assertion, or later tests would be refused threads too.
    void TearDown() override { ofSetThreadFactory({}); }
};

TEST_F(ThreadsRefused, RowWorkersShareTheRowsAmongTheThreadsTheyGot) {
    for (int allowed : {0, 1, 3}) {
        ofSetThreadFactory(allowing(allowed));
        // The 4 includes the calling thread: with 3 helpers allowed threadCount() is 4, with none
        // it is 1 and the caller does every row.
        RowWorkers workers(4);
        EXPECT_EQ(workers.threadCount(), allowed + 1) << allowed << " allowed";
        // Written without the lock because the ranges must not overlap; a row skipped stays 0 and
        // a row done twice reaches 2.
        std::vector<int> timesDone(101, 0);
        std::set<std::thread::id> threads;
        std::mutex mutex;
        workers.run(101, [&](int begin, int end) {
            for (int row = begin; row < end; ++row) ++timesDone[row];
            std::lock_guard<std::mutex> lock(mutex);
            threads.insert(std::this_thread::get_id());
        });
        // Read without the lock, so run() must not return before the last row is done.
        EXPECT_EQ(timesDone, std::vector<int>(101, 1)) << allowed << " allowed";
        EXPECT_EQ(static_cast<int>(threads.size()), allowed + 1) << allowed << " allowed";
        EXPECT_TRUE(threads.count(std::this_thread::get_id())) << allowed << " allowed";
    }
}

// A few frames of both fields on the processor: grids and painted field as bytes.
std::vector<unsigned char> stepFields() {
    // Made anew on each call, so it is built under the factory set at that moment.
    CpuFields fields;
    ShowRandom random(1000);
    fillReactionDiffusionSeed(random, fields.grid(0), fields.grid(1));
    const ReactionDiffusionConstants constants{0.2097f, 0.105f, 0.029f, 0.057f};
    int pingPong = 0;
    for (int frame = 0; frame < 3; ++frame)
        fields.stepReactionDiffusion(reactionDiffusionPasses(2, 1), 2, constants, pingPong);
    std::vector<unsigned char> bytes;
    // Raw bytes rather than floats, so the comparison is bit for bit and even a rounding
    // difference counts.
    const auto keep = [&bytes](const void* data, size_t size) {
        const auto* b = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), b, b + size);
    };
    for (int i = 0; i < 4; ++i) keep(fields.grid(i), fieldCells * sizeof(float));
    keep(fields.paint(), fieldCells * sizeof(uint32_t));
    // Seeded again so this fill does not depend on how many numbers the first one drew.
    random.seed(1001);
    fillSmoothLifeSeed(random, fields.grid(0));
    for (int frame = 0; frame < 2; ++frame) fields.stepSmoothLife(smoothLifePasses(2, 0.1), pingPong);
    for (int i = 0; i < 4; i += 2) keep(fields.grid(i), fieldCells * sizeof(float));
    keep(fields.paint(), fieldCells * sizeof(uint32_t));
    return bytes;
}

TEST_F(ThreadsRefused, TheFieldsComeOutTheSameOnFewerThreads) {
    // Must come before this test sets a refusing factory: it is the reference for both later runs.
    const std::vector<unsigned char> asked = stepFields();
    for (int allowed : {0, 1}) {
        ofSetThreadFactory(allowing(allowed));
        EXPECT_TRUE(stepFields() == asked) << allowed << " helper threads allowed";
    }
}

TEST_F(ThreadsRefused, TheDecodePoolRunsItsJobsOnTheThreadsItGot) {
    for (int allowed : {0, 1}) {
        ofSetThreadFactory(allowing(allowed));
        // Here threadCount() leaves the caller out: of 3 asked for, it is 0 or 1.
        ofWorkerPool pool(3);
        std::set<std::thread::id> threads;
        std::mutex mutex;
        std::vector<std::future<int>> results;
        for (int i = 0; i < 6; ++i) {
            // packaged_task can only be moved; holding it by shared_ptr makes the queued lambda
            // copyable.
            auto task = std::make_shared<std::packaged_task<int()>>([i, &threads, &mutex] {
                std::lock_guard<std::mutex> lock(mutex);
                threads.insert(std::this_thread::get_id());
                return i * i;
            });
            results.push_back(task->get_future());
            pool.queue([task] { (*task)(); });
        }
        // get() only waits, so with no thread the job has to run inside queue() or this blocks for
        // good. Once all six have returned, threads can be read without the lock.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(results[i].get(), i * i) << allowed << " allowed";
        EXPECT_EQ(pool.threadCount(), allowed);
        EXPECT_EQ(static_cast<int>(threads.size()), 1) << allowed << " allowed";
        // With no thread at all, the caller decodes.
        EXPECT_EQ(threads.count(std::this_thread::get_id()), allowed == 0 ? 1u : 0u) << allowed << " allowed";
    }
}

TEST_F(ThreadsRefused, PicturesDecodeTheSameWithoutWorkerThreads) {
    ofSetThreadFactory(allowing(0));
    ofWorkerPool pool;
    for (const char* name : {"rgb_3x2.png", "rgba_2x2.png", "grey_2x1.png"}) {
        const std::string path = std::string(SHOW_TEST_FIXTURES) + "/toolkit/" + name;
        auto task = std::make_shared<std::packaged_task<ofPixels()>>([path] { return ofDecodeImage(path); });
        std::future<ofPixels> decoded = task->get_future();
        pool.queue([task] { (*task)(); });
        const ofPixels viaPool = decoded.get();
        const ofPixels direct = ofDecodeImage(path);
        // Stops here on a failed decode, before memcmp would read through a null pointer.
        ASSERT_TRUE(viaPool.data && direct.data) << name;
        ASSERT_EQ(viaPool.width * viaPool.height * viaPool.channels, direct.width * direct.height * direct.channels);
        EXPECT_EQ(std::memcmp(viaPool.data.get(), direct.data.get(), direct.width * direct.height * direct.channels), 0)
            << name;
    }
}
}  // namespace
