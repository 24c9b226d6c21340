// The main of a Google Benchmark program that times the vector code: `variable`=128 in the
// environment takes AVX2 and AVX-512 off, standing in for 128-bit SIMD (WebAssembly's); the
// report names the target the code dispatched to.
// Use: int main(int argc, char** argv) { return runVectorBenchmarks(argc, argv, "FIELDS_BENCH_VECTORS"); }
#pragma once
#include "ofVectorTargets.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>

inline int runVectorBenchmarks(int argc, char** argv, const char* variable) {
    const char* vectors = std::getenv(variable);
    if (vectors != nullptr && std::strcmp(vectors, "128") == 0) ofDisableVectorTargets(ofAvx512Targets | ofAvx2Target);
    benchmark::AddCustomContext("vector target", ofVectorTargetName());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
