/*
 * Encodes a rendered track to MP3 under a temporary name and moves it to its real path once it is
 * complete. One function picks the temporary name and cleans up; the other drives LAME and reports
 * every failure by throwing, which is what triggers that cleanup. The encoding steps have a fixed
 * order: settings, audio in chunks, flush, then the info frame written back over the start.
 */
#include "mp3_writer.h"

#include "dsp.h"

#include <lame/lame.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace music {

namespace {

void encode(const Track& track, const std::string& path, int kilobitsPerSecond) {
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), &lame_close);
    if (!lame) throw std::runtime_error("LAME did not start");
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), 2);
    lame_set_mode(lame.get(), JOINT_STEREO);
    lame_set_brate(lame.get(), kilobitsPerSecond);
    lame_set_quality(lame.get(), 5);
    lame_set_bWriteVbrTag(lame.get(), 1);
    if (lame_init_params(lame.get()) < 0) throw std::runtime_error("LAME refused its settings");

    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) throw std::runtime_error("cannot write " + path);

    const int chunk = 8192;
    // LAME's documented worst case is 1.25 bytes per sample plus 7200, here 10240 + 7200 = 17440
    // bytes, so one chunk's output fits.
    std::vector<unsigned char> out(static_cast<size_t>(1.25 * chunk + 7200));
    auto write = [&](int bytes) {
        // Tested before the cast below, which would turn a negative error code into a huge size.
        // Zero is normal: LAME holds samples back until it has a whole frame.
        if (bytes < 0) throw std::runtime_error("LAME failed while encoding");
        if (std::fwrite(out.data(), 1, static_cast<size_t>(bytes), file.get()) != static_cast<size_t>(bytes))
            throw std::runtime_error("cannot write " + path);
    };
    for (size_t first = 0; first < track.frames(); first += chunk) {
        const int count = static_cast<int>(std::min<size_t>(chunk, track.frames() - first));
        write(lame_encode_buffer_ieee_float(lame.get(), &track.left[first], &track.right[first], count, out.data(),
                                            static_cast<int>(out.size())));
    }
    // Brings out the samples LAME still holds. It has to come before the info frame is fetched,
    // because that frame describes the finished stream.
    write(lame_encode_flush(lame.get(), out.data(), static_cast<int>(out.size())));

    // The info frame goes where LAME left room for it, at the very start.
    std::vector<unsigned char> tag(2880);
    const size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
    if (tagSize > 0) {
        if (std::fseek(file.get(), 0, SEEK_SET) != 0 || std::fwrite(tag.data(), 1, tagSize, file.get()) != tagSize)
            throw std::runtime_error("cannot write " + path);
    }
    // Releasing first keeps the deleter from closing the file a second time. The result matters
    // because buffered bytes may fail to reach the disk only at this point.
    if (std::fclose(file.release()) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void writeMp3(const Track& track, const std::string& path, int kilobitsPerSecond) {
    // Encoded beside and renamed over, so that nobody reading the data folder meanwhile (a
    // show, another build) ever sees half a track.
    const std::string partial = path + ".part" + std::to_string(getpid());
    try {
        encode(track, partial, kilobitsPerSecond);
        if (std::rename(partial.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot write " + path);
    } catch (...) {
        std::remove(partial.c_str());
        throw;
    }
}

}  // namespace music
