// The ffmpeg command line that turns raw frames on standard input into a video, with the
// music muxed in from the position the first frame was rendered at. An argument list, never
// a shell line: no file name can change what runs. Every packet reaches the file as it is
// made, and an mp4 is written in fragments of at most a second, so whatever ffmpeg wrote
// before it was stopped plays (a Matroska or WebM file does anyway).
#pragma once
#include "capture_options.h"
#include "phase_table.h"
#include <string>
#include <vector>

struct EncoderSettings {
    std::string ffmpegPath;
    int width = 0;
    int height = 0;
    int fps = ticksPerSecond;
    VideoContainer container = VideoContainer::Mp4;
    std::string preset = defaultVideoPreset;  // x264's, for .mp4 and .mkv
    int quality = defaultVideoQuality;        // x264's constant rate factor
    std::string musicPath;  // empty: a silent video
    double musicOffsetSeconds = 0;
    std::string outputPath;  // written as is; the container is named, not guessed from it
};

std::vector<std::string> encoderCommand(const EncoderSettings& settings);

// A side as the video has it: 4:2:0 chroma needs even sides, so an odd one gains a line.
int encodedSide(int side);
// Why the encoder cannot take a video of `width` x `height`, as a phrase; empty when it can.
// ffmpeg refuses a picture whose (width + 128) x (height + 128) reaches 2^28; x264 takes sides
// of at most 16384 and VP9 of at most 65535, which the capture's largest window keeps within.
std::string videoSizeRefusal(int width, int height);
