/*
 * Writes the whole buffer through one file descriptor, looping because a single write may take
 * only part of it. A size of 0 still creates the file, or empties it in Replace mode.
 */
#include "file_write.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

bool writeFileBytes(const std::string& path, const void* bytes, size_t size, FileWrite mode, std::string& reason) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == FileWrite::Append ? O_APPEND : O_TRUNC);
    const int fd = open(path.c_str(), flags, 0666);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    const char* next = static_cast<const char*>(bytes);
    for (size_t left = size; left > 0;) {
        const ssize_t n = write(fd, next, left);
        // A signal came before any byte was taken, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // errno means nothing after a return of 0, and close could change it, so the reason is
            // taken first.
            reason = n < 0 ? std::strerror(errno) : "nothing more could be written";
            close(fd);
            return false;
        }
        next += n;
        left -= static_cast<size_t>(n);
    }
    // Some file systems report a failed write only when the file is closed.
    if (close(fd) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}
