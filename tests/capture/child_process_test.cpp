// Starting the encoder without a shell: finding it on PATH, feeding it, its exit code, its
// own process group (a terminal's Ctrl-C must not reach it), and a child that goes away
// while being fed. Also the stop signals the frame loop polls.
#include "child_process.h"
#include "run_program.h"
#include "stop_signals.h"
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override { folder = makeScratchFolder(); ASSERT_FALSE(folder.empty()); }
    void TearDown() override { fs::remove_all(folder); }
    std::string folder;
};

using FindProgram = ScratchFolder;

TEST_F(FindProgram, OnlyExecutableFilesOnPathCount) {
    const std::string tools = folder + "/tools";
    fs::create_directories(tools + "/folder");
    std::ofstream(tools + "/tool") << "#!/bin/sh\n";
    std::ofstream(tools + "/plain") << "text\n";
    fs::permissions(tools + "/tool", fs::perms::owner_all);
    fs::permissions(tools + "/folder", fs::perms::owner_all);
    fs::permissions(tools + "/plain", fs::perms::owner_read | fs::perms::owner_write);

    const std::string savedPath = std::getenv("PATH");
    setenv("PATH", ("/nonexistent:" + tools).c_str(), 1);
    EXPECT_EQ(findProgram("tool"), tools + "/tool");
    EXPECT_EQ(findProgram("plain"), "") << "not executable";
    EXPECT_EQ(findProgram("folder"), "") << "a directory is no program";
    EXPECT_EQ(findProgram("missing"), "");
    setenv("PATH", savedPath.c_str(), 1);
}

using Child = ScratchFolder;

TEST_F(Child, ReceivesEveryByteAndReportsItsExitCode) {
    const std::string copy = folder + "/copy";
    ChildProcess child;
    std::string error;
    ASSERT_TRUE(child.start({"/bin/sh", "-c", "cat > \"$0\"; exit 7", copy}, STDERR_FILENO, error)) << error;
    std::string data(300000, '\0');  // more than a pipe holds
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
    EXPECT_TRUE(child.write(reinterpret_cast<const unsigned char*>(data.data()), data.size()));
    EXPECT_EQ(child.finish(), 7);
    EXPECT_FALSE(child.running());
    EXPECT_EQ(readFile(copy), data);
}

TEST_F(Child, RunsInItsOwnProcessGroupWithItsErrorsInTheLog) {
    const std::string log = folder + "/log";
    FILE* logFile = std::fopen(log.c_str(), "w");
    ASSERT_NE(logFile, nullptr);
    ChildProcess child;
    std::string error;
    // Field 5 of /proc/PID/stat is the process group.
    ASSERT_TRUE(child.start({"/bin/sh", "-c", "echo $$ $(cut -d' ' -f5 /proc/$$/stat) >&2"}, fileno(logFile), error));
    EXPECT_EQ(child.finish(), 0);
    std::fclose(logFile);
    int pid = 0, group = 0;
    std::istringstream(readFile(log)) >> pid >> group;
    EXPECT_GT(pid, 0);
    EXPECT_EQ(group, pid);
    EXPECT_NE(group, getpgrp());
}

TEST_F(Child, StartsWhatItRunsBelowItsFeedersPriorityOnceLowered) {
    const std::string seen = folder + "/nice";
    ChildProcess child;
    std::string error;
    // `nice` without arguments prints its own niceness: a process the child starts after the
    // change, as ffmpeg's threads are.
    ASSERT_TRUE(child.start({"/bin/sh", "-c", "read go; nice > \"$0\"", seen}, STDERR_FILENO, error)) << error;
    EXPECT_TRUE(child.lowerPriority(3));
    const std::string go = "go\n";
    EXPECT_TRUE(child.write(reinterpret_cast<const unsigned char*>(go.data()), go.size()));
    EXPECT_EQ(child.finish(), 0);
    errno = 0;
    const int own = getpriority(PRIO_PROCESS, 0);
    ASSERT_EQ(errno, 0);
    EXPECT_EQ(std::stoi(readFile(seen)), std::min(own + 3, 19));
}

TEST_F(Child, FeedingAChildThatLeftFailsInsteadOfKillingTheFeeder) {
    ChildProcess child;
    std::string error;
    ASSERT_TRUE(child.start({"/bin/sh", "-c", "exit 3"}, STDERR_FILENO, error));
    // Several times what the pipe holds, so the write cannot end before the child has left.
    const std::string data(8 << 20, 'x');
    EXPECT_FALSE(child.write(reinterpret_cast<const unsigned char*>(data.data()), data.size()));
    EXPECT_EQ(child.finish(), 3);
}

TEST_F(Child, AMissingProgramIsReportedAtStart) {
    ChildProcess child;
    std::string error;
    EXPECT_FALSE(child.start({folder + "/no-such-program"}, STDERR_FILENO, error));
    EXPECT_NE(error.find("no-such-program"), std::string::npos) << error;
    EXPECT_FALSE(child.running());
}

TEST(StopSignals, AreNotedNotObeyed) {
    installStopSignals();
    EXPECT_EQ(stopSignal(), 0);
    std::raise(SIGTERM);
    EXPECT_EQ(stopSignal(), SIGTERM);
    std::raise(SIGINT);
    EXPECT_EQ(stopSignal(), SIGINT);
}
}  // namespace
