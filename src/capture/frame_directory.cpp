/*
 * Writes frames as numbered PNG files into one folder. open() makes the folder and proves it
 * writable before it is remembered, so it must succeed before write() is called.
 */
#include "frame_directory.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stb/stb_image_write.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Zero padding makes names sort in frame order up to 999,999: 42 gives frame-000042.png.
std::string frameFileName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", index);
    return name;
}

bool FrameDirectory::open(const std::string& folder, std::string& error) {
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (!fs::is_directory(folder)) {
        error = "cannot make the folder " + folder + (failure ? ": " + failure.message() : ": a file is in the way");
        return false;
    }
    // mkstemp fills in the X's with an unused name, so the probe overwrites nothing and shows an
    // unwritable folder before any frame is drawn into it.
    std::string probe = (fs::path(folder) / ".capture-XXXXXX").string();
    const int fd = mkstemp(probe.data());
    if (fd < 0) {
        error = "cannot write to the folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    close(fd);
    unlink(probe.c_str());
    folder_ = folder;
    return true;
}

bool FrameDirectory::write(int index, const unsigned char* rgb, int width, int height, std::string& error) {
    const std::string path = (fs::path(folder_) / frameFileName(index)).string();
    if (stbi_write_png(path.c_str(), width, height, 3, rgb, width * 3)) return true;
    error = "cannot write " + path;
    // Leaves no partial file that could pass for a finished frame.
    std::remove(path.c_str());
    return false;
}
