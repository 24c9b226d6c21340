#include "ofSoundDecoder.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mpg123.h>
#include <sys/stat.h>

namespace {
struct HandleDeleter {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

Handle openForDecoding(const std::string& path, long sampleRate) {
    Handle h(mpg123_new(nullptr, nullptr));
    if (!h) return nullptr;
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(h.get());
    if (mpg123_format(h.get(), sampleRate, MPG123_STEREO, MPG123_ENC_FLOAT_32) != MPG123_OK) return nullptr;
    if (mpg123_open(h.get(), path.c_str()) != MPG123_OK) return nullptr;
    return h;
}

// Why the file cannot be read at all, or empty when it can.
std::string unreadable(const std::string& path) {
    struct stat about;
    if (stat(path.c_str(), &about) != 0) return std::strerror(errno);
    if (!S_ISREG(about.st_mode)) return "not a regular file";
    if (about.st_size == 0) return "the file is empty";
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::strerror(errno);
    std::fclose(file);
    return "";
}

std::string seconds(size_t frames, long sampleRate) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(frames) / sampleRate);
    return text;
}

bool fail(std::vector<float>& stereoFrames, std::string& failure, const std::string& why) {
    stereoFrames.clear();
    stereoFrames.shrink_to_fit();
    failure = why;
    return false;
}
}  // namespace

bool ofDecodeMp3(const std::string& path, long sampleRate, std::vector<float>& stereoFrames, std::string& failure) {
    stereoFrames.clear();
    const std::string cannotRead = unreadable(path);
    if (!cannotRead.empty()) return fail(stereoFrames, failure, cannotRead);
    Handle h = openForDecoding(path, sampleRate);
    if (!h) return fail(stereoFrames, failure, "the MP3 decoder cannot open it");

    // Decode straight into the result, sized from the stream's own length estimate.
    const off_t estimate = mpg123_length(h.get());
    // An Info tag (the encoder's delay comes from it) gives the exact length; without one the
    // estimate is the file's size over a frame's, which says nothing about a cut.
    long encoderDelay = -1;
    mpg123_getstate(h.get(), MPG123_ENC_DELAY, &encoderDelay, nullptr);
    stereoFrames.resize(2 * static_cast<size_t>(estimate > 0 ? estimate + 4096 : 1 << 20));
    size_t filled = 0;
    int result = MPG123_OK;
    while (result == MPG123_OK || result == MPG123_NEW_FORMAT) {
        if (stereoFrames.size() - filled < 8192) stereoFrames.resize(stereoFrames.size() * 2);
        size_t bytes = 0;
        result = mpg123_read(h.get(), stereoFrames.data() + filled, (stereoFrames.size() - filled) * sizeof(float),
                             &bytes);
        filled += bytes / sizeof(float);
    }
    filled -= filled % 2;
    const size_t frames = filled / 2;
    if (frames == 0) return fail(stereoFrames, failure, "no MP3 audio in it");
    if (result != MPG123_DONE)
        return fail(stereoFrames, failure,
                    "its audio breaks off at " + seconds(frames, sampleRate) + " (" + mpg123_strerror(h.get()) + ")");
    // Shorter by a whole frame or more: cut short (within its last frame, it counts as whole).
    if (encoderDelay >= 0 && estimate > 0 && frames + mpg123_spf(h.get()) <= static_cast<size_t>(estimate))
        return fail(stereoFrames, failure,
                    "it is cut short: its audio ends at " + seconds(frames, sampleRate) + " of the " +
                        seconds(static_cast<size_t>(estimate), sampleRate) + " its Info tag gives");
    stereoFrames.resize(filled);
    return true;
}
