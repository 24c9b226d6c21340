// Starting bin/capture (or any program) from a test as a user would: in a chosen folder,
// with extra environment variables, what it prints (standard output and error together) kept
// for the test to read; and the files it wrote, read back.
#pragma once
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/types.h>
#include <vector>

struct ProgramRun {
    std::vector<std::string> argv;  // argv[0]: a path
    std::string folder;             // working directory
    std::vector<std::string> environment;  // "NAME=value", added to the test's own
};

struct ProgramResult {
    int exitCode = -1;  // -1: ended by a signal
    std::string output;
};

ProgramResult runProgram(const ProgramRun& run);

// Started with its output on a pipe, for tests that act while it runs. One that is still
// running when the test leaves it (a failed assertion) is killed and collected.
struct RunningProgram {
    pid_t pid = -1;
    int outputPipe = -1;
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram();
};
RunningProgram startProgram(const ProgramRun& run);

// How long a wait for a sign of readiness lasts at most: only a hang reaches it, and the test
// then says what it waited for rather than running into CTest's limit.
constexpr int patienceSeconds = 120;
// Reads its output until `text` appears; fails, with what it said, when the program ends first
// or says nothing of the kind for patienceSeconds.
::testing::AssertionResult waitForLine(const RunningProgram& program, const std::string& text);
// Asks `ready` every 20 ms until it holds; fails, naming `what`, after patienceSeconds.
::testing::AssertionResult waitUntil(const std::function<bool()>& ready, const std::string& what);
// Whether process `pid` has ended (a zombie no one has collected counts as ended).
bool hasEnded(pid_t pid);
// Its exit code as ProgramResult's; what it printed from here on goes to `rest` when given.
int waitForExit(RunningProgram& program, std::string* rest = nullptr);

// A fresh empty folder under the system's temporary folder, removed by the caller.
std::string makeScratchFolder();

// The bytes of a file a program wrote; empty when it cannot be read.
std::string readFile(const std::string& path);
