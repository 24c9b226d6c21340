// Compiled once per instruction set by Highway's foreach_target, so the name comes from the
// code the dispatcher picks, under the same targets as every other vector file of the build.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "ofVectorTargets.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "hwy/highway.h"
#include "ofVectorTargets.h"
#include "internal/ofDebugSwitches.h"

HWY_BEFORE_NAMESPACE();
namespace ofvectors {
namespace HWY_NAMESPACE {
int64_t CompiledTarget() { return HWY_TARGET; }
}  // namespace HWY_NAMESPACE
}  // namespace ofvectors
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace ofvectors {
HWY_EXPORT(CompiledTarget);

bool switchedOffAvx512() {
    if (!ofDebugSwitchOn(ofNoAvx512Switch)) return false;
    ofDisableVectorTargets(ofAvx512Targets);
    return true;
}
}  // namespace ofvectors

const int64_t ofAvx512Targets = HWY_AVX3 | HWY_AVX3_DL;
const int64_t ofAvx2Target = HWY_AVX2;

void ofDisableVectorTargets(int64_t targets) { hwy::DisableTargets(targets); }

const char* ofVectorTargetName() { return hwy::TargetName(HWY_DYNAMIC_DISPATCH(ofvectors::CompiledTarget)()); }

// Read during static initialisation, before main and so before any dispatch. The layer's
// CMakeLists.txt links this file into every program, whether or not it names anything here.
extern "C" const bool ofVectorSwitchRead;
const bool ofVectorSwitchRead = ofvectors::switchedOffAvx512();
#endif
