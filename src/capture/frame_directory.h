// Captured frames as PNG files in a folder: frame-000000.png, frame-000001.png, ...
// Use: FrameDirectory frames; frames.open("out/frames", error); frames.write(0, rgb, w, h, error);
#pragma once
#include <string>

std::string frameFileName(int index);
// What a capture that wrote its first `count` frames to `folder` leaves there, as a phrase:
// "frame-000000.png to frame-000089.png are kept in out/frames".
std::string framesKept(const std::string& folder, int count);

class FrameDirectory {
public:
    // Creates the folder (and its parents) and makes sure files can be written in it.
    bool open(const std::string& folder, std::string& error);
    // `rgb`: rows top down, 3 bytes a pixel, no padding. A frame that cannot be written whole
    // is removed, and `error` names its file and the system's reason.
    bool write(int index, const unsigned char* rgb, int width, int height, std::string& error);

private:
    std::string folder_;
};
