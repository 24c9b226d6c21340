#include "video_encoder.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

// The hidden name a video grows under: ".show.mp4.Ab12Cd.part" beside "show.mp4".
constexpr const char* partEnding = ".part";
constexpr size_t partRandomLength = 6;
std::string partPrefix(const fs::path& finalPath) { return "." + finalPath.filename().string() + "."; }

bool isPartOf(const std::string& name, const std::string& prefix) {
    const size_t ending = std::strlen(partEnding);
    return name.size() == prefix.size() + partRandomLength + ending && name.rfind(prefix, 0) == 0 &&
           name.compare(name.size() - ending, ending, partEnding) == 0;
}

// Removes the part files of this video that no capture writes any more: a capture holds a lock
// on its part file while it writes, which the system releases when the capture ends however it
// ends (SIGKILL too). The names removed, for the caller to report.
std::vector<std::string> removeStaleParts(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> removed;
    std::error_code failure;
    for (const auto& entry : fs::directory_iterator(folder, failure)) {
        const std::string name = entry.path().filename().string();
        if (!isPartOf(name, prefix) || !entry.is_regular_file(failure)) continue;
        const int fd = open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && unlink(entry.path().c_str()) == 0) removed.push_back(entry.path().string());
        close(fd);
    }
    return removed;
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
    temporaryPattern_ = (folder / (partPrefix(path) + std::string(partRandomLength, 'X') + partEnding)).string();
    for (const std::string& stale : removeStaleParts(folder, partPrefix(path)))
        std::fprintf(stderr, "capture: removed %s, left by a capture of %s that did not finish\n", stale.c_str(),
                     finalPath.c_str());
    return true;
}

bool VideoEncoder::start(EncoderSettings settings, std::string& error) {
    std::string temporary = temporaryPattern_;
    const int fd = mkostemps(temporary.data(), static_cast<int>(std::strlen(partEnding)), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot write the video " + finalPath_ + ": " + std::strerror(errno);
        return false;
    }
    allowUsualAccess(fd);
    // Held until the video is finished or abandoned: the part file's writer is alive.
    flock(fd, LOCK_EX);
    partFd_ = fd;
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
    // ffmpeg runs at -loglevel error, so any line is an error; some it meets while closing the
    // file (a full disk) it reports without changing its exit code.
    if (logFd_ >= 0 && !lastLine(logFd_).empty()) {
        error = encoderError("ffmpeg reported an error as it finished");
        keepWhatWasWritten(error);
        return false;
    }
    if (std::rename(temporaryPath_.c_str(), finalPath_.c_str()) != 0) {
        error = "cannot name the video " + finalPath_ + ": " + std::strerror(errno);
        abandon();
        return false;
    }
    temporaryPath_.clear();
    closeFiles();
    return true;
}

void VideoEncoder::abandon() {
    encoder_.kill();
    if (!temporaryPath_.empty()) std::remove(temporaryPath_.c_str());
    temporaryPath_.clear();
    closeFiles();
}

void VideoEncoder::closeFiles() {
    if (logFd_ >= 0) close(logFd_);
    logFd_ = -1;
    if (partFd_ >= 0) close(partFd_);
    partFd_ = -1;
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
