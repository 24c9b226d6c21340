// Which of Highway's instruction sets the vector code runs. Before main the layer reads
// OF_SIMD_NO_AVX512: "1" switches the AVX-512 targets off before anything dispatches, so a
// machine that has AVX-512 runs the AVX2 code that most viewers' machines run (the benchmarks
// and the live-show script measure that way). Every program that links the layer reads it.
// Use: OF_SIMD_NO_AVX512=1 ./show        ofVectorTargetName() -> "AVX2"
//      A benchmark's narrower run: ofDisableVectorTargets(ofAvx512Targets | ofAvx2Target);
#pragma once
#include <cstdint>

// Highway's target bits, for ofDisableVectorTargets.
extern const int64_t ofAvx512Targets;
extern const int64_t ofAvx2Target;

// From the next dispatch on, none of `targets` runs (hwy::DisableTargets: it replaces the set
// the switch disabled). The baseline always stays.
void ofDisableVectorTargets(int64_t targets);
// The name of the target the vector code dispatches to now ("AVX3", "AVX2", "SSE4", ...).
const char* ofVectorTargetName();
