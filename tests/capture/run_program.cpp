/*
 * Runs a program as a child with its output and errors joined in one pipe, and lets a test wait
 * for a text, a condition or the exit. The RunningProgram from startProgram owns the process and
 * the pipe's read end until waitForExit takes both back; otherwise its destructor kills and reaps
 * the child. Output is consumed as it is read, so what waitForLine took does not reach
 * waitForExit's `rest`. The remaining helpers make scratch folders and read files.
 */
#include "run_program.h"
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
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
        // _exit leaves out the exit handlers and stdio buffers that the fork copied from the test
        // process. The folder changes before execv, so a relative program path is resolved from
        // run.folder.
        if (chdir(run.folder.c_str()) != 0) _exit(127);
        for (const std::string& variable : run.environment) putenv(const_cast<char*>(variable.c_str()));
        std::vector<char*> args;
        for (const std::string& a : run.argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        // execv does not search PATH, so argv[0] has to be a path. It returns only on failure,
        // which the caller then sees as exit code 127.
        execv(args[0], args.data());
        _exit(127);
    }
    // While the parent held the write end open, its reads would never reach the end of the output.
    close(fds[1]);
    return {pid, fds[0]};
}

RunningProgram::~RunningProgram() {
    if (outputPipe >= 0) close(outputPipe);
    // The guard matters after waitForExit has set pid to -1: kill() with -1 signals every process
    // it may.
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

namespace {
using Clock = std::chrono::steady_clock;
Clock::time_point patienceFromNow() { return Clock::now() + std::chrono::seconds(patienceSeconds); }
}  // namespace

::testing::AssertionResult waitForLine(const RunningProgram& program, const std::string& text) {
    const Clock::time_point giveUp = patienceFromNow();
    std::string seen;
    char chunk[256];
    for (;;) {
        // Worked out afresh on each pass, so a program that keeps talking cannot stretch the
        // deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now()).count();
        pollfd output{program.outputPipe, POLLIN, 0};
        if (left <= 0 || poll(&output, 1, static_cast<int>(left)) == 0)
            return ::testing::AssertionFailure() << "waited " << patienceSeconds << " s for \"" << text
                                                 << "\"; the program said: \"" << seen << "\"";
        const ssize_t n = read(program.outputPipe, chunk, sizeof chunk);
        if (n <= 0)
            return ::testing::AssertionFailure() << "the program ended before it said \"" << text << "\"; it said: \""
                                                 << seen << "\"";
        // The search covers everything seen so far because the text may be split between two
        // reads.
        seen.append(chunk, static_cast<size_t>(n));
        if (seen.find(text) != std::string::npos) return ::testing::AssertionSuccess();
    }
}

::testing::AssertionResult waitUntil(const std::function<bool()>& ready, const std::string& what) {
    const Clock::time_point giveUp = patienceFromNow();
    while (!ready()) {
        if (Clock::now() >= giveUp)
            return ::testing::AssertionFailure() << "waited " << patienceSeconds << " s for " << what;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ::testing::AssertionSuccess();
}

bool hasEnded(pid_t pid) {
    // Signal 0 only asks whether the process exists. A zombie still does until it is reaped, so
    // its state is read as well.
    if (kill(pid, 0) != 0) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The name in parentheses may itself hold spaces or a ')', so the last one counts: "42 (sh) Z
    // 1" compares as ") Z", which means ended.
    const size_t afterName = line.rfind(')');
    return afterName == std::string::npos || line.compare(afterName, 3, ") Z") == 0;
}

// Returns the exit code, or -1 when a signal ended the program. Setting both members to -1 leaves
// the destructor nothing to do.
int waitForExit(RunningProgram& program, std::string* rest) {
    // Drain the output so that the program never blocks on a full pipe.
    char chunk[256];
    for (ssize_t n; (n = read(program.outputPipe, chunk, sizeof chunk)) > 0;)
        if (rest) rest->append(chunk, static_cast<size_t>(n));
    close(program.outputPipe);
    program.outputPipe = -1;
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
    // The pipe is already at its end here, so waitForExit only closes it and collects the exit
    // code.
    result.exitCode = waitForExit(program);
    return result;
}

std::string makeScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/capture-test-XXXXXX";
    // mkdtemp fills in the X's within `name` itself; on failure the result is empty, which callers
    // check for.
    return mkdtemp(name.data()) ? name : std::string();
}

// A file that cannot be opened reads as "", the same as an empty one.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
