/*
 * Starts a program with its standard output and error on one pipe, reads that pipe and collects
 * the exit code. startProgram comes first, waitForLine may follow, and waitForExit ends the run by
 * closing the pipe and reaping the child; runProgram does it all in one call. Two helpers make a
 * scratch folder and read a file back.
 */
#include "run_program.h"
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

RunningProgram startProgram(const ProgramRun& run) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        if (chdir(run.folder.c_str()) != 0) _exit(127);
        // putenv keeps the pointer, which stays valid in the child's copy of run until execv.
        for (const std::string& variable : run.environment) putenv(const_cast<char*>(variable.c_str()));
        std::vector<char*> args;
        for (const std::string& a : run.argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    // While the parent held the write end, its reads would never see the end of the output.
    close(fds[1]);
    return {pid, fds[0]};
}

bool waitForLine(const RunningProgram& program, const std::string& text) {
    std::string seen;
    char chunk[256];
    for (ssize_t n; (n = read(program.outputPipe, chunk, sizeof chunk)) > 0;) {
        seen.append(chunk, static_cast<size_t>(n));
        // Searching all of seen finds text split across two reads. Output read along with the
        // match is consumed, and waitForExit will not return it.
        if (seen.find(text) != std::string::npos) return true;
    }
    return false;
}

int waitForExit(RunningProgram& program, std::string* rest) {
    // Drain the output so that the program never blocks on a full pipe.
    char chunk[256];
    for (ssize_t n; (n = read(program.outputPipe, chunk, sizeof chunk)) > 0;)
        if (rest) rest->append(chunk, static_cast<size_t>(n));
    close(program.outputPipe);
    int status = 0;
    waitpid(program.pid, &status, 0);
    program.pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ProgramResult runProgram(const ProgramRun& run) {
    RunningProgram program = startProgram(run);
    ProgramResult result;
    char chunk[256];
    for (ssize_t n; (n = read(program.outputPipe, chunk, sizeof chunk)) > 0;)
        result.output.append(chunk, static_cast<size_t>(n));
    result.exitCode = waitForExit(program);
    return result;
}

std::string makeScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/capture-test-XXXXXX";
    // mkdtemp replaces the X's in place, so name then holds the real folder.
    return mkdtemp(name.data()) ? name : std::string();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
