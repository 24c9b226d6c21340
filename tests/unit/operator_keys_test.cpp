/*
 * Exercises the two things a key press leads to. appendKeyLog adds a line with the key and a float
 * to a file, and applyOperatorKey changes the caller's speed, passes and clock start in place and
 * prints to the stream it is given. The log tests work in a fresh temporary folder per test and
 * read the file back whole; the key tests catch the printing in a temporary file.
 */
#include "operator_keys.h"
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A file that does not open reads as an empty string, so a log that was never created compares
// equal to "".
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class KeyLog : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's name over the X's, so this must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/keylogXXXXXX";
        dir = mkdtemp(pattern);
        path = dir + "/file.dat";
    }
    void TearDown() override {
        // The log goes first, since rmdir only removes an empty folder.
        std::remove(path.c_str());
        chmod(dir.c_str(), 0700);
        rmdir(dir.c_str());
    }
    std::string dir, path;
};

TEST_F(KeyLog, AppendsOneLinePerKeyWithSixDecimals) {
    appendKeyLog(path.c_str(), '+', 12.5f);
    appendKeyLog(path.c_str(), 27, 0.f);
    // 356 is 256 + 100, and 100 is the code of 'd'.
    appendKeyLog(path.c_str(), 356, 1.25f);  // OF_KEY_LEFT: its low 8 bits, 'd'
    EXPECT_EQ(readFile(path), "+ 12.500000\n\x1b 0.000000\nd 1.250000\n");
}

TEST_F(KeyLog, UnwritableLogIsSkipped) {
    if (geteuid() == 0) {
        // root ignores folder permissions: make the log path a folder instead
        mkdir(path.c_str(), 0700);
        appendKeyLog(path.c_str(), 'a', 1.f);
        rmdir(path.c_str());
        EXPECT_EQ(readFile(path), "");
        return;
    }
    // Without write permission on the folder, no new file can be created in it.
    chmod(dir.c_str(), 0500);
    appendKeyLog(path.c_str(), 'a', 1.f);
    EXPECT_EQ(readFile(path), "");
}

TEST(OperatorKeys, ActOnSpeedAndClock) {
    // '+' doubles the time step and adds a pass, '-' halves it and takes one away, and both print
    // the new count. '/' moves the clock start back by one without printing, and 'a' changes
    // nothing.
    struct Case {
        int key;
        float timeStep, clockStart;
        int passes;
        const char* printed;
    } cases[] = {
        {'+', 0.6f, 10.f, 2, "2\n"},
        {'-', 0.15f, 10.f, 0, "0\n"},
        {'/', 0.3f, 9.f, 1, ""},
        {'a', 0.3f, 10.f, 1, ""},
    };
    for (const auto& c : cases) {
        float timeStep = 0.3f, clockStart = 10.f;
        int passes = 1;
        std::FILE* out = std::tmpfile();
        applyOperatorKey(c.key, timeStep, passes, clockStart, out);
        // C requires a repositioning between writing and reading the same stream; this one also
        // goes back to the start.
        std::rewind(out);
        char buffer[32] = {};
        // One byte less than the buffer is read, so the zeros it was filled with still end the
        // string.
        std::fread(buffer, 1, sizeof buffer - 1, out);
        std::fclose(out);
        EXPECT_FLOAT_EQ(timeStep, c.timeStep) << char(c.key);
        EXPECT_FLOAT_EQ(clockStart, c.clockStart) << char(c.key);
        EXPECT_EQ(passes, c.passes) << char(c.key);
        EXPECT_STREQ(buffer, c.printed) << char(c.key);
    }
}

// Three presses take the passes from 1 to -2 and the step from 0.3 to 0.3 / 8 = 0.0375. Planning a
// frame copes with such counts: NoRepetitionsRunNoPasses in frame_plan_test.cpp expects no passes
// for -2.
TEST(OperatorKeys, RepeatedMinusGoesBelowZeroWithoutBounds) {
    float timeStep = 0.3f, clockStart = 0;
    int passes = 1;
    std::FILE* out = std::tmpfile();
    for (int i = 0; i < 3; ++i) applyOperatorKey('-', timeStep, passes, clockStart, out);
    std::fclose(out);
    EXPECT_EQ(passes, -2);
    EXPECT_FLOAT_EQ(timeStep, 0.0375f);
}

}  // namespace
