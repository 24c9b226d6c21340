/*
 * Appends one line per call to a log file that is opened on the first call and held open until the
 * process exits.
 */
#include "internal/ofFrameLog.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
struct FrameLog {
    std::unique_ptr<FILE, int (*)(FILE*)> file{nullptr, std::fclose};
    double flushedSecond = -1;

    FrameLog() {
        const char* path = std::getenv("OF_FRAME_LOG");
        if (path && *path) file.reset(std::fopen(path, "w"));
        if (path && *path && !file) std::fprintf(stderr, "OF_FRAME_LOG: cannot write %s\n", path);
    }
};
}  // namespace

void ofFrameLogRecord(double frameBegin, double frameEnd) {
    static FrameLog log;
    if (!log.file) return;
    std::fprintf(log.file.get(), "%.6f %.6f\n", frameBegin, frameEnd - frameBegin);
    // Begin times 3.2 and 3.9 share second 3, so only the first flushes.
    if (std::floor(frameBegin) != log.flushedSecond) {
        log.flushedSecond = std::floor(frameBegin);
        std::fflush(log.file.get());
    }
}
