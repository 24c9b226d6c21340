// The switch that makes a machine with AVX-512 run the AVX2 code: read by the layer before
// any dispatch, in a fresh program (tools/vector_target) under each value of the variable;
// and a narrower set chosen later, as a benchmark does, taking effect from the next dispatch.
#include "ofVectorTargets.h"
#include "hwy/targets.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <string>

namespace {
// The best target this build compiled and this processor runs, leaving out `excluded`.
std::string bestTargetWithout(int64_t excluded) {
    ofDisableVectorTargets(0);
    for (int64_t target : hwy::SupportedAndGeneratedTargets())
        if ((target & excluded) == 0) return hwy::TargetName(target);
    return hwy::TargetName(HWY_STATIC_TARGET);
}

// What tools/vector_target prints with `assignment` ("NAME=value", or "" for none) in its
// environment, OF_SIMD_NO_AVX512 otherwise unset.
std::string targetOfProgram(const std::string& assignment) {
    const std::string command = "env -u OF_SIMD_NO_AVX512 " + assignment + " " VECTOR_TARGET_PROGRAM;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "(not started)";
    char line[64] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    const int status = pclose(pipe);
    if (!read || status != 0) return "(failed)";
    std::string name(line);
    if (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
}
}  // namespace

TEST(ToolkitVectorTargets, TheSwitchLeavesOutAvx512BeforeTheFirstDispatch) {
    const struct {
        const char* assignment;
        int64_t excluded;
    } cases[] = {
        {"", 0},
        {"OF_SIMD_NO_AVX512=0", 0},
        {"OF_SIMD_NO_AVX512=1", ofAvx512Targets},
    };
    for (const auto& c : cases)
        EXPECT_EQ(targetOfProgram(c.assignment), bestTargetWithout(c.excluded)) << "'" << c.assignment << "'";
}

TEST(ToolkitVectorTargets, ANarrowerSetTakesEffectFromTheNextDispatch) {
    const int64_t narrow = ofAvx512Targets | ofAvx2Target;
    const std::string best = bestTargetWithout(0), narrower = bestTargetWithout(narrow);
    EXPECT_EQ(ofVectorTargetName(), best);
    ofDisableVectorTargets(narrow);
    EXPECT_EQ(ofVectorTargetName(), narrower);
    ofDisableVectorTargets(0);
    EXPECT_EQ(ofVectorTargetName(), best);
}
