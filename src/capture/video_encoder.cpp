#include "video_encoder.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Nice steps between the drawing and the encoder (see start).
constexpr int encoderPriorityBelowDrawing = 10;

// ffmpeg's last words: the last non-empty line of its log.
std::string lastLine(int fd) {
    std::string text;
    char chunk[4096];
    off_t at = 0;
    for (ssize_t n; (n = pread(fd, chunk, sizeof chunk, at)) > 0; at += n) text.append(chunk, static_cast<size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const size_t cut = text.find_last_of("\r\n");
    return cut == std::string::npos ? text : text.substr(cut + 1);
}

// A log that vanishes with the program: opened, then unlinked at once.
int openLog() {
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/capture-ffmpeg-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd >= 0) unlink(name.c_str());
    return fd;
}

std::string endOf(int status) {
    return status < 0 ? "ended by a signal" : "exit code " + std::to_string(status);
}

// mkstemp makes the file private; a finished video gets the usual permissions.
void allowUsualAccess(int fd) {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
}
}  // namespace

VideoEncoder::~VideoEncoder() { abandon(); }

bool VideoEncoder::prepare(const std::string& finalPath, std::string& error) {
    const fs::path path(finalPath);
    std::error_code failure;
    if (fs::is_directory(path, failure)) {
        error = "cannot write the video " + finalPath + ": it is a folder";
        return false;
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    fs::create_directories(folder, failure);
    std::string probe = (folder / ".capture-XXXXXX").string();
    const int fd = mkstemp(probe.data());
    if (fd < 0) {
        error = "cannot write to " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    close(fd);
    unlink(probe.c_str());

    ffmpegPath_ = findProgram("ffmpeg");
    if (ffmpegPath_.empty()) {
        error = "ffmpeg is needed to write a video and is not on PATH (Debian package ffmpeg); "
                "or give a folder to --out for PNG frames";
        return false;
    }
    finalPath_ = finalPath;
    temporaryPattern_ = (folder / ("." + path.filename().string() + ".XXXXXX.part")).string();
    return true;
}

bool VideoEncoder::start(EncoderSettings settings, std::string& error) {
    std::string temporary = temporaryPattern_;
    const int fd = mkstemps(temporary.data(), 5);
    if (fd < 0) {
        error = "cannot write the video " + finalPath_ + ": " + std::strerror(errno);
        return false;
    }
    allowUsualAccess(fd);
    close(fd);
    temporaryPath_ = temporary;
    logFd_ = openLog();

    settings.ffmpegPath = ffmpegPath_;
    settings.outputPath = temporaryPath_;
    if (!encoder_.start(encoderCommand(settings), logFd_ >= 0 ? logFd_ : STDERR_FILENO, error)) {
        abandon();
        return false;
    }
    // The drawing comes first. Level with it, the encoder's threads take a core from one of the
    // drawing's threads while the other waits for it; below it, they take the cores whenever the
    // drawing waits (on its own threads, on a full frame queue). ffmpeg starts its encoding
    // threads only once the first frame arrives, so they inherit this too.
    encoder_.lowerPriority(encoderPriorityBelowDrawing);
    return true;
}

bool VideoEncoder::write(const unsigned char* rgb, size_t size, std::string& error) {
    if (encoder_.write(rgb, size)) return true;
    const int status = encoder_.finish();  // it has gone; collect it before reading its log
    error = encoderError("ffmpeg stopped taking frames (" + endOf(status) + ")");
    keepWhatWasWritten(error);
    return false;
}

bool VideoEncoder::finish(std::string& error) {
    const int status = encoder_.finish();
    if (status != 0) {
        error = encoderError("ffmpeg failed (" + endOf(status) + ")");
        keepWhatWasWritten(error);
        return false;
    }
    if (std::rename(temporaryPath_.c_str(), finalPath_.c_str()) != 0) {
        error = "cannot name the video " + finalPath_ + ": " + std::strerror(errno);
        abandon();
        return false;
    }
    temporaryPath_.clear();
    if (logFd_ >= 0) close(logFd_);
    logFd_ = -1;
    return true;
}

void VideoEncoder::abandon() {
    encoder_.kill();
    if (!temporaryPath_.empty()) std::remove(temporaryPath_.c_str());
    temporaryPath_.clear();
    if (logFd_ >= 0) close(logFd_);
    logFd_ = -1;
}

void VideoEncoder::keepWhatWasWritten(std::string& error) {
    std::error_code failure;
    const bool wroteSome = !temporaryPath_.empty() && fs::file_size(temporaryPath_, failure) > 0 && !failure;
    if (wroteSome && std::rename(temporaryPath_.c_str(), finalPath_.c_str()) == 0) {
        temporaryPath_.clear();
        error += "; what it wrote before is in " + finalPath_;
    }
    abandon();
}

std::string VideoEncoder::encoderError(const std::string& what) const {
    const std::string said = logFd_ >= 0 ? lastLine(logFd_) : std::string();
    return said.empty() ? what : what + ": " + said;
}
