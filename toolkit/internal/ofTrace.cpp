#include "ofTrace.h"
#include "ofClock.h"
#include "ofDebugSwitches.h"
#include <chrono>

namespace {
// Opened once, on the first line, and kept open until the program ends.
FILE* traceFile() {
    static FILE* file = [] {
        const char* path = ofDebugSwitchValue(ofTraceSwitch);
        return path ? std::fopen(path, "a") : nullptr;
    }();
    return file;
}
}  // namespace

FILE* ofTraceBegin(const char* kind) {
    FILE* file = traceFile();
    if (!file) return nullptr;
    const double mono = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    std::fprintf(file, "%s %.6f %.6f", kind, mono, ofGetElapsedTimed());
    return file;
}

void ofTraceEnd(FILE* line) {
    std::fputc('\n', line);
    std::fflush(line);
}
