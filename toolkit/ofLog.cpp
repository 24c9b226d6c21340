/*
 * Keeps the log level in one variable for the whole program and writes finished lines to standard
 * error.
 */
#include "ofLog.h"
#include <cstdio>

static ofLogLevel currentLevel = OF_LOG_NOTICE;

void ofSetLogLevel(ofLogLevel level) { currentLevel = level; }
ofLogLevel ofGetLogLevel() { return currentLevel; }

ofLog::~ofLog() {
    // Silence needs its own test: a message of level OF_LOG_SILENT would otherwise pass as equal.
    if (level_ < currentLevel || currentLevel == OF_LOG_SILENT) return;
    std::fprintf(stderr, "%s\n", message_.str().c_str());
}

void ofLogUnusableFile(const char* owner, const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "%s: cannot use \"%s\": %s\n", owner, path.c_str(), reason.c_str());
}
