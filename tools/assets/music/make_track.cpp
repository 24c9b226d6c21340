// Synthesises the show's music track and writes it as an MP3.
// Usage: make_track <output.mp3>
#include "arrangement.h"
#include "dsp.h"
#include "effects.h"
#include "mp3_writer.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.mp3>\n", argv[0]);
        return 2;
    }
    try {
        const music::Track track = music::renderTrack();
        // The summary is printed only after this returns, so it appears only when the file is
        // complete under its final name. Anything thrown on the way leads to exit status 1,
        // distinct from 2 for wrong usage.
        music::writeMp3(track, argv[1], 192);
        std::printf("make_track: %.1f s, peak %.3f, written to %s\n",
                    static_cast<double>(track.frames()) / music::kSampleRate, music::peak(track), argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_track: %s\n", e.what());
        return 1;
    }
    return 0;
}
