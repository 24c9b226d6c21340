/*
 * Joins relative paths to a process-wide root; while that is empty, paths come back unchanged.
 */
#include "ofDataPath.h"

static std::string dataRoot;

void ofSetDataPathRoot(const std::string& root) { dataRoot = root; }

std::string ofToDataPath(const std::string& path) {
    if (path.empty() || path[0] == '/' || dataRoot.empty()) return path;
    if (dataRoot.back() == '/') return dataRoot + path;
    return dataRoot + "/" + path;
}
