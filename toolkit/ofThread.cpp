#include "ofThread.h"
#include <algorithm>
#if OF_PLATFORM_WEB
#include <emscripten/threading.h>
#else
#include <sched.h>
#endif
#include <utility>

namespace {
ofThreadFactory& factory() {
    static ofThreadFactory f;
    return f;
}
}  // namespace

std::thread ofStartThread(std::function<void()> body) {
    if (factory()) return factory()(std::move(body));
    return std::thread(std::move(body));
}

void ofSetThreadFactory(ofThreadFactory f) { factory() = std::move(f); }

int ofCoresAvailable() {
#if OF_PLATFORM_WEB
    // A page has no affinity to ask: the browser gives its own count (navigator.hardwareConcurrency).
    return std::max(1, emscripten_num_logical_cores());
#endif
    // std::thread::hardware_concurrency counts the machine's cores, not those this process has.
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}
