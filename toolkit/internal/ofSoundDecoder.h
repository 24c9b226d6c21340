// Decodes a whole MP3 file into memory for the sound player: interleaved stereo float frames
// at the mixer's rate (libmpg123 doubles mono and resamples other rates). All or nothing: a
// file that cannot be opened, holds no audio, breaks off with a decoding error or ends before
// the length its Info tag gives (cut short) gives false, leaves `stereoFrames` empty and says
// why in `failure`, one clause. Prints nothing.
// Use: std::vector<float> frames; std::string why; if (ofDecodeMp3("../data/a.mp3", 44100, frames, why)) ...
#pragma once
#include <string>
#include <vector>

bool ofDecodeMp3(const std::string& path, long sampleRate, std::vector<float>& stereoFrames, std::string& failure);
