/*
 * Logs operator keys and applies them to speed and clock values that the caller owns and passes by
 * reference. The log file is opened and closed for each key, so earlier lines are already handed
 * to the system if the show stops.
 */
#include "operator_keys.h"
#include "file_write.h"

void KeyLog::append(int key, float seconds) {
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%c %f\n", static_cast<unsigned char>(key), seconds);
    if (echo_) {
        std::fwrite(line, 1, static_cast<size_t>(length), echo_);
        std::fflush(echo_);
    }
    std::string reason;
    // The write stands first in the condition so that it is still tried for each key after the one
    // complaint.
    if (writeFileBytes(path_, line, static_cast<size_t>(length), FileWrite::Append, reason) || complained_) return;
    std::fprintf(complaints_, "cannot write the key log %s: %s; the keys go on acting, unlogged\n", path_.c_str(),
                 reason.c_str());
    std::fflush(complaints_);
    complained_ = true;
}

void applyOperatorKey(int key, float& timeStep, int& passesPerFrame, float& clockStart, std::FILE* out) {
    switch (key) {
    case '+':
        timeStep = static_cast<float>(timeStep * 2.0);
        passesPerFrame += 1;
        std::fprintf(out, "%d\n", passesPerFrame);
        std::fflush(out);
        break;
    case '-':
        timeStep = static_cast<float>(timeStep * 0.5);
        passesPerFrame -= 1;
        std::fprintf(out, "%d\n", passesPerFrame);
        std::fflush(out);
        break;
    // Show time is elapsed time minus this start: at 100 elapsed, moving it from 40 to 39 turns 60
    // into 61.
    case '/': clockStart -= 1; break;
    default: break;
    }
}
