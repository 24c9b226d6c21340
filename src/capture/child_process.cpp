/*
 * Runs a program with a pipe as its standard input: start() spawns it, write() feeds it, and
 * finish() closes the pipe and collects the exit code. The process id and the pipe's write end are
 * the only state, both -1 when there is no child. finish() resets them, so kill() and the
 * destructor may follow it harmlessly. start() overwrites them, so it expects an object without a
 * running child.
 */
#include "child_process.h"
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
// The most an unprivileged process may ask for by default (/proc/sys/fs/pipe-max-size).
constexpr int widePipeBytes = 1 << 20;
}  // namespace

std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    const std::string dirs = path;
    size_t begin = 0;
    // An empty entry means the current directory: "/bin::/usr/bin" is searched as "/bin", "." and
    // "/usr/bin". The <= lets a trailing colon count as such an entry.
    while (begin <= dirs.size()) {
        size_t end = dirs.find(':', begin);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = end > begin ? dirs.substr(begin, end - begin) : ".";
        const std::string candidate = dir + "/" + name;
        struct stat info;
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        begin = end + 1;
    }
    return {};
}

ChildProcess::~ChildProcess() { kill(); }

bool ChildProcess::start(const std::vector<std::string>& argv, int errorFd, std::string& error) {
    std::signal(SIGPIPE, SIG_IGN);
    int pipeFds[2];
    // Close-on-exec keeps the child from inheriting the pipe's write end; holding it, the child
    // would never see the end of its input. The dup2 copy on its standard input does not carry the
    // flag.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipeFds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, errorFd, STDERR_FILENO);

    // The child starts with the signals the parent ignores or catches at their defaults.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigset_t noneBlocked;
    sigemptyset(&noneBlocked);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &noneBlocked);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

    const int failed = posix_spawn(&pid_, args[0], &files, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    // While this process held the read end too, a write after the child's death would not fail,
    // and could block once the pipe was full.
    close(pipeFds[0]);
    // posix_spawn returns the error number itself, so the message is made from that and not from
    // errno.
    if (failed) {
        close(pipeFds[1]);
        pid_ = -1;
        error = "cannot start " + argv[0] + ": " + std::strerror(failed);
        return false;
    }
    input_ = pipeFds[1];
    // A frame is megabytes: a wider pipe hands it over in a few steps rather than in dozens of
    // 64 KB ones, each waking the other side. Where the system refuses, the usual size serves.
    fcntl(input_, F_SETPIPE_SZ, widePipeBytes);
    return true;
}

bool ChildProcess::lowerPriority(int steps) {
    // -1 is also a valid priority, so errno, cleared beforehand, is what shows a failure.
    errno = 0;
    const int own = getpriority(PRIO_PROCESS, 0);
    if (errno != 0 || pid_ <= 0) return false;
    return setpriority(PRIO_PROCESS, static_cast<id_t>(pid_), std::min(own + steps, 19)) == 0;
}

bool ChildProcess::write(const unsigned char* data, size_t size) {
    while (size > 0) {
        // A pipe may take only part of the data, so the loop goes on from where the last write
        // ended.
        const ssize_t written = ::write(input_, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

int ChildProcess::finish() {
    // The input is closed before the wait: a child that reads to the end of its input would
    // otherwise never exit.
    if (input_ >= 0) close(input_);
    input_ = -1;
    if (pid_ <= 0) return -1;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    finish();
}
