// Prints the name of the Highway target the vector code runs here, e.g. "AVX3" or, with
// OF_SIMD_NO_AVX512=1, "AVX2".
#include "ofVectorTargets.h"
#include <cstdio>

int main() {
    std::printf("%s\n", ofVectorTargetName());
    return 0;
}
