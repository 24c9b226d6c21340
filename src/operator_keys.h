// The authors' keys: every key but the space bar goes to the key log with its show time;
// '+' and '-' double or halve the field's time step and add or remove a pass per frame;
// '/' moves the show clock one second ahead.
#pragma once
#include <cstdio>
#include <string>

constexpr const char* keyLogPath = "file.dat";

// Appends "<key as 8-bit char> <seconds with six decimals>\n" to the log at `path`. A line that
// cannot be written (read-only folder, full disk) is lost and the key still acts; the first
// such loss is said in one line on `complaints`, naming the file and the reason.
class KeyLog {
public:
    explicit KeyLog(std::string path, std::FILE* complaints = stderr)
        : path_(std::move(path)), complaints_(complaints) {}
    void append(int key, float seconds);
    // Each line also goes to `echo` as it is appended: a page cannot append to a file its viewer
    // keeps, so its console shows the lines.
    void echoTo(std::FILE* echo) { echo_ = echo; }

private:
    std::string path_;
    std::FILE* complaints_;
    std::FILE* echo_ = nullptr;
    bool complained_ = false;
};

// Acts on one key. '+' and '-' print the new pass count on `out`.
void applyOperatorKey(int key, float& timeStep, int& passesPerFrame, float& clockStart, std::FILE* out);
