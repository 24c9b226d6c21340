// A program started without a shell, fed through a pipe on its standard input.
// Use: ChildProcess p; p.start({"/usr/bin/ffmpeg", ...}, logFd, error); p.write(...);
//      int status = p.finish();
// The child runs in a process group of its own, so a Ctrl-C on the terminal reaches only
// the parent, which then ends the child's input in good order. Starting a child makes this
// process ignore SIGPIPE: a child that has gone shows up as a failed write, not a killed parent.
#pragma once
#include <cstddef>
#include <string>
#include <sys/types.h>
#include <vector>

// The full path of `name` on PATH, or "" where there is none.
std::string findProgram(const std::string& name);

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // argv[0] is a path. The child's standard output is discarded and its standard error
    // goes to `errorFd`.
    bool start(const std::vector<std::string>& argv, int errorFd, std::string& error);
    // Lowers the child's scheduling priority `steps` below this process's (nice), for the child
    // and the threads it starts from then on; call it before the child starts threads. False
    // where the system refuses.
    bool lowerPriority(int steps);
    // False once the child has gone (its end of the pipe closed).
    bool write(const unsigned char* data, size_t size);
    // Ends the input and waits: the child's exit code, or -1 if a signal ended it.
    int finish();
    // Ends the child at once and waits for it.
    void kill();
    bool running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
    int input_ = -1;
};
