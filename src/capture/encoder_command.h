// The ffmpeg command line that turns raw frames on standard input into a video, with the
// music muxed in from the position the first frame was rendered at. An argument list, never
// a shell line: no file name can change what runs.
#pragma once
#include "capture_options.h"
#include <string>
#include <vector>

struct EncoderSettings {
    std::string ffmpegPath;
    int width = 0;
    int height = 0;
    int fps = 60;
    VideoContainer container = VideoContainer::Mp4;
    std::string musicPath;  // empty: a silent video
    double musicOffsetSeconds = 0;
    std::string outputPath;  // written as is; the container is named, not guessed from it
};

std::vector<std::string> encoderCommand(const EncoderSettings& settings);
