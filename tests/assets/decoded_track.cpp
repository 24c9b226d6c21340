/*
 * Decodes a whole music file into memory through libmpg123 and measures its level. The measures
 * work on the samples, rate and channel count that decode stores, and turn seconds into whole
 * frames so that a stretch starts on the first channel.
 */
#include "decoded_track.h"

#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

// The small addend keeps silence finite: power 0 gives -200 dB, power 1 gives 0 dB.
double toDb(double power) { return 10.0 * std::log10(power + 1e-20); }

}  // namespace

DecodedTrack DecodedTrack::decode(const std::string& path) {
    // Runs once per process; a failed start is remembered, so every later call throws too.
    static const int initialised = mpg123_init();
    if (initialised != MPG123_OK) throw std::runtime_error("mpg123 did not start");
    int error = 0;
    std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> handle(mpg123_new(nullptr, &error), &mpg123_delete);
    if (!handle) throw std::runtime_error("mpg123 did not start");
    // Decode to floats at whatever rate and channel count the file has.
    mpg123_format_none(handle.get());
    for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
        mpg123_format(handle.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(handle.get(), path.c_str()) != MPG123_OK) throw std::runtime_error("cannot open " + path);

    DecodedTrack track;
    int encoding = 0;
    if (mpg123_getformat(handle.get(), &track.rate, &track.channels, &encoding) != MPG123_OK)
        throw std::runtime_error("no audio in " + path);
    std::vector<unsigned char> buffer(1 << 16);
    for (;;) {
        size_t bytes = 0;
        const int result = mpg123_read(handle.get(), buffer.data(), buffer.size(), &bytes);
        const float* decoded = reinterpret_cast<const float*>(buffer.data());
        // Appended before the result is tested, since the last samples may arrive together with
        // MPG123_DONE.
        track.samples.insert(track.samples.end(), decoded, decoded + bytes / sizeof(float));
        if (result == MPG123_DONE) break;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) throw std::runtime_error("cannot decode " + path);
    }
    mpg123_close(handle.get());
    return track;
}

double DecodedTrack::peak() const {
    double p = 0;
    for (float s : samples) p = std::max(p, static_cast<double>(std::fabs(s)));
    return p;
}

double DecodedTrack::loudnessDb(double from, double to) const {
    // Cut to a whole frame before multiplying: 0.5 s at 44100 Hz in stereo is frame 22050, index
    // 44100. An empty stretch sums to 0 and gives -200 dB.
    const size_t first = static_cast<size_t>(from * rate) * channels;
    const size_t last = std::min(samples.size(), static_cast<size_t>(to * rate) * channels);
    double sum = 0;
    for (size_t i = first; i < last; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return toDb(sum / static_cast<double>(std::max<size_t>(1, last - first)));
}

double DecodedTrack::trebleDb(double from, double to) const {
    // Starts at frame 1 at the earliest, so that the sample one frame back, of the same channel,
    // exists: in stereo, index 2 is compared with index 0.
    const size_t first = std::max<size_t>(1, static_cast<size_t>(from * rate)) * channels;
    const size_t last = std::min(samples.size(), static_cast<size_t>(to * rate) * channels);
    double sum = 0;
    for (size_t i = first; i < last; ++i) {
        const double difference = static_cast<double>(samples[i]) - samples[i - channels];
        sum += difference * difference;
    }
    return toDb(sum / static_cast<double>(std::max<size_t>(1, last - first)));
}
