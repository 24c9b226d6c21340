/*
 * Appends a line per frame to a file opened on the first call, and returns at once when there is
 * none.
 */
#include "internal/ofFrameLog.h"
#include "internal/ofDebugSwitches.h"
#include <cmath>
#include <cstdio>
#include <memory>

namespace {
struct FrameLog {
    std::unique_ptr<FILE, int (*)(FILE*)> file{nullptr, std::fclose};
    double flushedSecond = -1;

    FrameLog() {
        const char* path = ofDebugSwitchValue(ofFrameLogSwitch);
        if (path) file.reset(std::fopen(path, "w"));
        if (path && !file) std::fprintf(stderr, "%s: cannot write %s\n", ofFrameLogSwitch.name, path);
    }
};
}  // namespace

void ofFrameLogRecord(double frameBegin, double frameEnd) {
    // Built on the first call, so the variable is read once and a failed open is reported once.
    static FrameLog log;
    if (!log.file) return;
    std::fprintf(log.file.get(), "%.6f %.6f\n", frameBegin, frameEnd - frameBegin);
    // Frames beginning at 12.98 and 13.01 differ in whole seconds, so the second one flushes.
    if (std::floor(frameBegin) != log.flushedSecond) {
        log.flushedSecond = std::floor(frameBegin);
        std::fflush(log.file.get());
    }
}
