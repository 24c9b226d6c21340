// Running code under test on each of the vector targets this build has and the processor runs,
// the best first: ofDisableVectorTargets leaves the chosen one the best that remains.
#pragma once
#include "hwy/targets.h"
#include "ofVectorTargets.h"
#include <cstdint>
#include <vector>

// The targets, best first, with every one enabled again.
inline std::vector<int64_t> vectorTargets() {
    ofDisableVectorTargets(0);
    return hwy::SupportedAndGeneratedTargets();
}

// From the next dispatch on, `target` runs (every better one off); 0 restores the best.
inline void runVectorTarget(int64_t target) { ofDisableVectorTargets(target == 0 ? 0 : target - 1); }
