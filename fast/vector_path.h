#pragma once

#include "fast/lane_kernels.h"

// How the per-pixel arithmetic runs: the exact extended lanes, the filtered double lanes of the
// baseline (four columns a step in SSE2 on every x86-64 and in WebAssembly's SIMD, one at a
// time on targets whose double rounds once), or the filtered lanes four columns a step in AVX2 or
// eight in AVX-512.
enum class VectorPath { Exact, Baseline, Avx2, Avx512 };

bool VectorPathAvailable(VectorPath path);
const LaneKernels& KernelsOf(VectorPath path);
const char* VectorPathName(VectorPath path);
// The best path this build and processor have, unless the environment variable CROWN_VECTOR
// names another ("exact", "baseline", "avx2" or "avx512"); a path that is not available falls
// back to the next below it.
VectorPath ChosenVectorPath();
