#include "encoder_command.h"
#include <cstdio>

namespace {
std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

const char* muxerOf(VideoContainer container) {
    switch (container) {
    case VideoContainer::WebM: return "webm";
    case VideoContainer::Matroska: return "matroska";
    default: return "mp4";
    }
}
}  // namespace

int encodedSide(int side) { return side + side % 2; }

std::string videoSizeRefusal(int width, int height) {
    // ffmpeg's bound on any picture it handles: 8 bytes a pixel, a margin of 128 on each side,
    // under 2^31 bytes in all.
    constexpr long long margin = 128;
    constexpr long long mostMarginedPixels = 1LL << 28;
    const long long marginedWidth = encodedSide(width) + margin;
    if (marginedWidth * (encodedSide(height) + margin) < mostMarginedPixels) return {};
    const long long tallest = (mostMarginedPixels - 1) / marginedWidth - margin;
    return "ffmpeg takes a picture only while (width + 128) x (height + 128) stays below 2^28: at " +
           std::to_string(width) + " wide, a video is at most " + std::to_string(tallest - tallest % 2) + " high";
}

std::vector<std::string> encoderCommand(const EncoderSettings& s) {
    const bool webm = s.container == VideoContainer::WebM;
    const bool withMusic = !s.musicPath.empty();
    std::vector<std::string> argv = {
        s.ffmpegPath, "-hide_banner", "-loglevel", "error", "-y",
        "-f", "rawvideo", "-pix_fmt", "rgb24",
        "-video_size", std::to_string(s.width) + "x" + std::to_string(s.height),
        "-framerate", std::to_string(s.fps), "-i", "pipe:0",
    };
    if (withMusic) argv.insert(argv.end(), {"-ss", seconds(s.musicOffsetSeconds), "-i", s.musicPath});
    argv.insert(argv.end(), {"-map", "0:v:0"});
    if (withMusic) argv.insert(argv.end(), {"-map", "1:a:0"});

    // An odd side gets a black line.
    if (encodedSide(s.width) != s.width || encodedSide(s.height) != s.height)
        argv.insert(argv.end(), {"-vf", "pad=ceil(iw/2)*2:ceil(ih/2)*2"});
    if (webm)
        argv.insert(argv.end(), {"-c:v", "libvpx-vp9", "-crf", "30", "-b:v", "0", "-row-mt", "1", "-deadline", "good",
                                 "-cpu-used", "4"});
    else
        argv.insert(argv.end(), {"-c:v", "libx264", "-preset", s.preset, "-crf", std::to_string(s.quality)});
    argv.insert(argv.end(), {"-pix_fmt", "yuv420p"});

    if (withMusic) {
        argv.insert(argv.end(), {"-c:a", webm ? "libopus" : "aac", "-b:a", "192k"});
        // The frames set the length: silence past the track's end, the track cut at the last frame.
        argv.insert(argv.end(), {"-af", "apad", "-shortest"});
    }
    // The header first and then a fragment a second: an mp4 cut short still plays up to its last
    // whole fragment, and, like one made with +faststart, starts playing before it has all come.
    // The header waits for the first fragment, so that it knows the encoders' delays and the
    // pictures and the sound start together.
    if (s.container == VideoContainer::Mp4)
        argv.insert(argv.end(), {"-movflags", "+frag_keyframe+empty_moov+delay_moov+default_base_moof", "-frag_duration",
                                 "1000000"});
    argv.insert(argv.end(), {"-flush_packets", "1"});
    argv.insert(argv.end(), {"-f", muxerOf(s.container), s.outputPath});
    return argv;
}
