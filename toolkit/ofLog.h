// The layer's log: one level that filters every message, printed on standard error. A file the
// layer was asked to load and cannot use is the one report the level does not filter: a program
// that silences its log still says which of its files is missing or damaged, and why.
// Use: ofSetLogLevel(OF_LOG_SILENT) silences the log; ofLogError() << "..." reports;
//      ofLogUnusableFile("ofImage", "../data/a.png", "the file is empty") always prints.
#pragma once
#include "ofConstants.h"
#include <sstream>
#include <string>

void ofSetLogLevel(ofLogLevel level);
ofLogLevel ofGetLogLevel();

// One message, sent when the object goes out of scope if its level passes the filter.
class ofLog {
public:
    explicit ofLog(ofLogLevel level = OF_LOG_NOTICE) : level_(level) {}
    ~ofLog();
    ofLog(const ofLog&) = delete;
    ofLog& operator=(const ofLog&) = delete;

    template <typename T> ofLog& operator<<(const T& value) {
        message_ << value;
        return *this;
    }

private:
    ofLogLevel level_;
    std::ostringstream message_;
};

// One line on standard error, at any log level: `owner`: cannot use "`path`": `reason`.
void ofLogUnusableFile(const char* owner, const std::string& path, const std::string& reason);

inline ofLog ofLogNotice() { return ofLog(OF_LOG_NOTICE); }
inline ofLog ofLogWarning() { return ofLog(OF_LOG_WARNING); }
inline ofLog ofLogError() { return ofLog(OF_LOG_ERROR); }
