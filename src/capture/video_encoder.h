// A video file written by ffmpeg from raw RGB frames. The video grows under a hidden
// temporary name beside the final one and takes the final name when ffmpeg has finished it.
// When ffmpeg fails or dies on the way, what it wrote so far (playable: see encoder_command.h)
// takes the final name and the error says so; an encoder that wrote nothing leaves nothing.
// A capture killed outright leaves its hidden file; the next capture of the same video removes
// it, telling a dead writer's file from a live one's by the lock each writer holds on its own.
// Use: encoder.prepare("out/show.mp4", error)   (before the long work: ffmpeg and the folder)
//      encoder.start(settings, error)           (at the first frame, when the music offset is known;
//                                                nothing is on disk before)
//      encoder.write(rgb, size, error) ...; encoder.finish(error)
#pragma once
#include "child_process.h"
#include "encoder_command.h"
#include <string>

class VideoEncoder {
public:
    VideoEncoder() = default;
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Finds ffmpeg, makes sure the video's folder exists and takes files, and removes what
    // captures of this video that did not finish left there (saying so on standard error).
    bool prepare(const std::string& finalPath, std::string& error);
    // `settings` without program and output path: prepare() fills those in.
    bool start(EncoderSettings settings, std::string& error);
    bool started() const { return encoder_.running(); }
    bool write(const unsigned char* rgb, size_t size, std::string& error);
    // Ends the input, waits for ffmpeg and gives the video its final name.
    bool finish(std::string& error);
    // Stops ffmpeg if it runs and removes the temporary file.
    void abandon();

private:
    std::string encoderError(const std::string& what) const;
    // After ffmpeg failed: keeps a non-empty video under its final name, adding so to `error`,
    // and abandons the rest.
    void keepWhatWasWritten(std::string& error);
    void closeFiles();

    std::string ffmpegPath_;
    std::string finalPath_;
    std::string temporaryPattern_;
    std::string temporaryPath_;
    int logFd_ = -1;
    int partFd_ = -1;  // the temporary file, locked while this encoder writes it
    ChildProcess encoder_;
};
