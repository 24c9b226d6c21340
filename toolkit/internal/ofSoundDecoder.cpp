/*
 * Decodes through a libmpg123 handle that closes itself on each way out, into a vector that
 * doubles when room runs short and is trimmed to the samples really decoded at the end.
 */
#include "ofSoundDecoder.h"
#include <memory>
#include <mpg123.h>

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
    // With every format cleared and a single one allowed below, the decoder must deliver stereo
    // floats at the asked rate, which the sample arithmetic in ofDecodeMp3 relies on.
    mpg123_format_none(h.get());
    if (mpg123_format(h.get(), sampleRate, MPG123_STEREO, MPG123_ENC_FLOAT_32) != MPG123_OK) return nullptr;
    if (mpg123_open(h.get(), path.c_str()) != MPG123_OK) return nullptr;
    return h;
}
}  // namespace

bool ofDecodeMp3(const std::string& path, long sampleRate, std::vector<float>& stereoFrames) {
    stereoFrames.clear();
    Handle h = openForDecoding(path, sampleRate);
    if (!h) return false;

    // Decode straight into the result, sized from the stream's own length estimate.
    const off_t estimate = mpg123_length(h.get());
    stereoFrames.resize(2 * static_cast<size_t>(estimate > 0 ? estimate + 4096 : 1 << 20));
    size_t filled = 0;
    int result = MPG123_OK;
    while (result == MPG123_OK || result == MPG123_NEW_FORMAT) {
        // A right estimate needs no regrowth: 100000 frames reserve 208192 floats, and once 200000
        // are filled the 8192 left just pass this test.
        if (stereoFrames.size() - filled < 8192) stereoFrames.resize(stereoFrames.size() * 2);
        size_t bytes = 0;
        result = mpg123_read(h.get(), stereoFrames.data() + filled, (stereoFrames.size() - filled) * sizeof(float),
                             &bytes);
        filled += bytes / sizeof(float);
    }
    filled -= filled % 2;
    if (result != MPG123_DONE || filled == 0) {
        stereoFrames.clear();
        stereoFrames.shrink_to_fit();
        return false;
    }
    stereoFrames.resize(filled);
    return true;
}
