// What ffprobe says about a video, and short music made by ffmpeg, for the tests that
// check real encodes. Tests skip themselves where ffmpeg is not installed.
#pragma once
#include <string>

bool haveFfmpeg();
// Decoded video frames of the first video stream; -1 when the file does not play.
int decodedVideoFrames(const std::string& path);
// The container's duration in seconds; -1 when unknown.
double mediaDuration(const std::string& path);
bool hasAudio(const std::string& path);
// Mean loudness in dB of the audio from `from` for `length` seconds (-91 for silence).
double meanVolume(const std::string& path, double from, double length);

// An MP3 of `silence` seconds of silence followed by `tone` seconds of a loud tone.
bool makeMusic(const std::string& path, double silence, double tone);
