// What ffprobe says about a video, and short music made by ffmpeg, for the tests that
// check real encodes. Tests skip themselves where ffmpeg is not installed.
#pragma once
#include <array>
#include <string>
#include <vector>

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

// "WIDTHxHEIGHT" of the first video stream; "" when there is none.
std::string videoSize(const std::string& path);
// The mean red, green and blue of every frame of the first video stream, decoded at its size.
std::vector<std::array<double, 3>> frameColours(const std::string& path, int width, int height);
// One of the settings x264 writes into its stream ("crf", "ref", ...); "" when absent.
std::string x264Setting(const std::string& path, const std::string& name);
// A tone with a red picture of the given size: an MP3's cover, as tagged tracks carry, or a
// video stream of its own (`path` then names a container that takes one, like .mkv).
bool makeMusicWithPicture(const std::string& path, int coverWidth, int coverHeight, bool asCover);
