/*
 * Numbers frames, encodes them as PNG and stores them in one folder. open() has to succeed first,
 * as it alone sets the folder write() builds its paths from. write() encodes the whole picture in
 * memory before it touches the disk, so a failed encoding leaves no file behind.
 */
#include "frame_directory.h"
#include "file_write.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stb/stb_image_write.h>
#include <unistd.h>

namespace fs = std::filesystem;

std::string frameFileName(int index) {
    char name[32];
    // Zero padding makes names sort in frame order up to 999999; index 1000000 simply gets a
    // seventh digit.
    std::snprintf(name, sizeof name, "frame-%06d.png", index);
    return name;
}

bool FrameDirectory::open(const std::string& folder, std::string& error) {
    std::error_code failure;
    fs::create_directories(folder, failure);
    // The result decides, not `failure`: a folder that was already there is fine.
    if (!fs::is_directory(folder)) {
        error = "cannot make the folder " + folder + (failure ? ": " + failure.message() : ": a file is in the way");
        return false;
    }
    // Creating a real file tests write access; mkstemp picks an unused name, so no existing file
    // is touched.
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

namespace {
// stb's own file writing does not check its writes: it encodes into memory here, and the
// file is written apart, every write checked.
void appendToString(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
}  // namespace

bool FrameDirectory::write(int index, const unsigned char* rgb, int width, int height, std::string& error) {
    const std::string path = (fs::path(folder_) / frameFileName(index)).string();
    std::string png;
    if (!stbi_write_png_to_func(appendToString, &png, width, height, 3, rgb, width * 3)) {
        error = "cannot encode " + path + " as PNG";
        return false;
    }
    std::string reason;
    if (writeFileBytes(path, png.data(), png.size(), FileWrite::Replace, reason)) return true;
    error = "cannot write " + path + ": " + reason;
    std::remove(path.c_str());
    return false;
}

std::string framesKept(const std::string& folder, int count) {
    if (count == 0) return "no frame was written";
    if (count == 1) return frameFileName(0) + " is kept in " + folder;
    // Holds only for frames numbered from 0 without gaps: the last of `count` is `count - 1`.
    return frameFileName(0) + " to " + frameFileName(count - 1) + " are kept in " + folder;
}
