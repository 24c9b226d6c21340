// Decodes a whole MP3 file into memory for the sound player: interleaved stereo float frames
// at the mixer's rate (libmpg123 doubles mono and resamples other rates). All or nothing: a
// file that cannot be opened, holds no audio or breaks off with a decoding error gives false
// and leaves `stereoFrames` empty. Prints nothing.
// Use: std::vector<float> frames; if (ofDecodeMp3("../data/a.mp3", 44100, frames)) ...
#pragma once
#include <string>
#include <vector>

bool ofDecodeMp3(const std::string& path, long sampleRate, std::vector<float>& stereoFrames);
