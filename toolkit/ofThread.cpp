/*
 * Starts threads through one replaceable factory held in a function-local static, using
 * std::thread while it is empty.
 */
#include "ofThread.h"
#include <utility>

namespace {
ofThreadFactory& factory() {
    static ofThreadFactory f;
    return f;
}
}  // namespace

std::thread ofStartThread(std::function<void()> body) {
    if (factory()) return factory()(std::move(body));
    return std::thread(std::move(body));
}

void ofSetThreadFactory(ofThreadFactory f) { factory() = std::move(f); }
