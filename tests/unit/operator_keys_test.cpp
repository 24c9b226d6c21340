/*
 * Tests the operator's keys from two sides: the log that writes each key with its time, and what a
 * key does to the speed, the passes and the clock. The log tests share a fixture or make their own
 * temporary folder, so that each starts with a path where no log exists yet. Complaints, console
 * lines and printed counts go to temporary streams, which the tests rewind and read back as text.
 * The failure tests first spoil the path, then append keys, and undo the damage before the folder
 * is removed.
 */
#include "../unwritable_places.h"
#include "operator_keys.h"
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A file that cannot be opened gives an empty string, the same as an empty file, so callers cannot
// tell the two apart.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class KeyLogFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X's, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/keylogXXXXXX";
        dir = mkdtemp(pattern);
        path = dir + "/file.dat";
    }
    void TearDown() override {
        // rmdir only removes an empty folder, so the log has to go first; where a test left no
        // log, this call fails without harm.
        std::remove(path.c_str());
        chmod(dir.c_str(), 0700);
        rmdir(dir.c_str());
    }
    std::string dir, path;
};

// Reads from the start on each call and leaves the stream at its end, so lines written afterwards
// follow the earlier ones and the next call returns them all.
std::string readAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[256];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    return text;
}

TEST_F(KeyLogFile, AppendsOneLinePerKeyWithSixDecimals) {
    std::FILE* complaints = std::tmpfile();
    KeyLog log(path, complaints);
    log.append('+', 12.5f);
    log.append(27, 0.f);
    // 356 - 256 = 100, which is the code of 'd'.
    log.append(356, 1.25f);  // OF_KEY_LEFT: its low 8 bits, 'd'
    // Escape goes into the file as its raw byte, 27 or 0x1b, not as a name or a number.
    EXPECT_EQ(readFile(path), "+ 12.500000\n\x1b 0.000000\nd 1.250000\n");
    EXPECT_EQ(readAll(complaints), "");
    std::fclose(complaints);
}

// The page's console gets each line as the file does, even where the file is lost.
TEST_F(KeyLogFile, EchoesEachLineAsTheFileHasIt) {
    std::FILE* complaints = std::tmpfile();
    std::FILE* console = std::tmpfile();
    KeyLog log(path, complaints);
    log.echoTo(console);
    log.append('/', 3.25f);
    log.append(27, 40.5f);
    EXPECT_EQ(readAll(console), "/ 3.250000\n\x1b 40.500000\n");
    // The log object is still alive here, so a line must reach the file during append and not only
    // when the log is destroyed.
    EXPECT_EQ(readAll(console), readFile(path));
    // mkdir fails on a name that exists, so the file written so far has to go first.
    std::remove(path.c_str());
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);  // the file's place taken: the console still gets the line
    log.append('a', 41.f);
    rmdir(path.c_str());
    EXPECT_NE(readAll(complaints), "");
    EXPECT_EQ(readAll(console), "/ 3.250000\n\x1b 40.500000\na 41.000000\n");
    std::fclose(console);
    std::fclose(complaints);
}

TEST_F(KeyLogFile, UnwritableLogIsSkipped) {
    std::FILE* complaints = std::tmpfile();
    KeyLog log(path, complaints);
    if (geteuid() == 0) {
        // root ignores folder permissions: make the log path a folder instead
        mkdir(path.c_str(), 0700);
        log.append('a', 1.f);
        rmdir(path.c_str());
        // The folder is gone again by now, so the empty text means that append left no file at the
        // path.
        EXPECT_EQ(readFile(path), "");
    } else {
        // 0500 leaves reading and entering the folder but not writing, so no new file can be made
        // in it.
        chmod(dir.c_str(), 0500);
        log.append('a', 1.f);
        EXPECT_EQ(readFile(path), "");
    }
    EXPECT_NE(readAll(complaints), "");
    std::fclose(complaints);
}

// Every way the log can be lost says so once, in one line naming the file and the reason;
// later keys are still tried (a disk may have room again) but add no line.
TEST_F(KeyLogFile, ALostLineIsSaidOnceWithTheFileAndTheReason) {
    struct Case {
        const char* name;
        // The mount is handed out through disk because it has to outlive the lambda and stay in
        // place while the keys are appended.
        std::function<bool(const std::string& folder, std::unique_ptr<TinyTmpfs>& disk)> spoil;  // false: cannot here
        const char* reason;
    } cases[] = {
        {"a link to /dev/full",
         [](const std::string& folder, std::unique_ptr<TinyTmpfs>&) {
             // /dev/full can be opened like a file but refuses each write for lack of space, so
             // this loss shows up after the open.
             return symlink("/dev/full", (folder + "/file.dat").c_str()) == 0;
         },
         "No space left on device"},
        {"a folder in the log's place",
         [](const std::string& folder, std::unique_ptr<TinyTmpfs>&) {
             return mkdir((folder + "/file.dat").c_str(), 0700) == 0;
         },
         "Is a directory"},
        {"a read-only folder",
         [](const std::string& folder, std::unique_ptr<TinyTmpfs>& disk) {
             // Permission bits do not stop root, so root gets a read-only mount instead; that is
             // why the expected reason differs between the two users.
             if (geteuid() != 0) return chmod(folder.c_str(), 0500) == 0;
             disk = std::make_unique<TinyTmpfs>(folder, "size=64k", MS_RDONLY);
             return disk->mounted();
         },
         geteuid() == 0 ? "Read-only file system" : "Permission denied"},
        {"a full disk",
         [](const std::string& folder, std::unique_ptr<TinyTmpfs>& disk) {
             disk = std::make_unique<TinyTmpfs>(folder, "size=4k");
             if (!disk->mounted()) return false;
             const std::string filler = folder + "/filler";
             std::FILE* f = std::fopen(filler.c_str(), "w");
             const std::string page(4096, 'x');
             // Fills the disk page by page until a write fails. The flush belongs to the
             // condition, because a write that only reaches the stream's buffer would still look
             // like a success.
             while (f && std::fwrite(page.data(), 1, page.size(), f) == page.size() && std::fflush(f) == 0) {}
             if (f) std::fclose(f);
             return true;
         },
         "No space left on device"},
    };
    for (const Case& c : cases) {
        char pattern[] = "/tmp/keylogXXXXXX";
        const std::string folder = mkdtemp(pattern);
        std::unique_ptr<TinyTmpfs> disk;
        const std::string log = folder + "/file.dat";
        if (c.spoil(folder, disk)) {
            std::FILE* complaints = std::tmpfile();
            KeyLog keys(log, complaints);
            for (int key : {'a', 'b', '+'}) keys.append(key, 2.f);
            // The whole text is compared after three keys, so a second complaint would fail the
            // test as surely as a missing one.
            EXPECT_EQ(readAll(complaints),
                      "cannot write the key log " + log + ": " + c.reason + "; the keys go on acting, unlogged\n")
                << c.name;
            std::fclose(complaints);
        } else {
            std::printf("skipped %s: it needs root\n", c.name);
        }
        // The disk sits on the folder, so it is let go before the folder is made writable and
        // deleted; in the cases without a disk the pointer is null and this does nothing.
        disk.reset();
        chmod(folder.c_str(), 0700);
        std::filesystem::remove_all(folder);
    }
}

// Each case starts from a step of 0.3, a clock start of 10 and one pass. Plus gives 0.6 and two
// passes, minus 0.15 and none, and both print the new pass count; slash takes 1 off the clock
// start, and an unbound key changes nothing.
TEST(OperatorKeys, ActOnSpeedAndClock) {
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
        std::rewind(out);
        // Zeroed, and read one byte short of its size, so the text is terminated whatever was
        // printed.
        char buffer[32] = {};
        std::fread(buffer, 1, sizeof buffer - 1, out);
        std::fclose(out);
        EXPECT_FLOAT_EQ(timeStep, c.timeStep) << char(c.key);
        EXPECT_FLOAT_EQ(clockStart, c.clockStart) << char(c.key);
        EXPECT_EQ(passes, c.passes) << char(c.key);
        EXPECT_STREQ(buffer, c.printed) << char(c.key);
    }
}

// Three halvings take 0.3 through 0.15 and 0.075 to 0.0375, while the passes go 1, 0, -1, -2; no
// step stops at zero.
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
