// Where a capture's frames go: PNG files in a folder, or a video through ffmpeg, chosen by the
// plan's target. One plain object with three steps, whatever is behind it.
// Use: FrameSink sink;
//      sink.open(plan, error)               (before the show starts: refusals come early)
//      sink.setMusic(path)                  (a video's sound, once the data folder is known)
//      sink.write({rgb, index, trackSeconds}, error) ...
//      sink.finish(error)                   (a sink not finished abandons its video when it goes)
#pragma once
#include "capture_options.h"
#include "frame_directory.h"
#include "video_encoder.h"
#include <string>

struct CapturedFrame {
    const unsigned char* rgb = nullptr;  // width x height, rows top down, 3 bytes a pixel
    int index = 0;                       // 0 for the first frame written
    double trackSeconds = 0;             // where the show's track was at this frame
};

class FrameSink {
public:
    // Makes sure the output can be written: the folder exists and takes files, or ffmpeg is
    // there and the video's folder takes files. Nothing is written yet for a video.
    bool open(const CapturePlan& plan, std::string& error);
    // The track a video carries, from the first frame's track position; none by default.
    void setMusic(const std::string& path) { musicPath_ = path; }
    // A video starts with its first frame, its sound from that frame's track position.
    bool write(const CapturedFrame& frame, std::string& error);
    // Completes the output: ffmpeg finishes and the video takes its final name.
    bool finish(std::string& error);

private:
    CapturePlan plan_;
    std::string musicPath_;
    FrameDirectory folder_;
    VideoEncoder video_;
};
