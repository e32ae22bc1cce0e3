#pragma once

#include "fast/lane_kernels.h"

// How the per-pixel arithmetic runs: the exact extended lanes, the filtered double lanes one
// column at a time (the baseline of every x86-64, and of targets whose double rounds once), or
// the filtered lanes four columns a step in AVX2.
enum class VectorPath { Exact, Baseline, Avx2 };

bool VectorPathAvailable(VectorPath path);
const LaneKernels& KernelsOf(VectorPath path);
const char* VectorPathName(VectorPath path);
// The best path this build and processor have, unless the environment variable CROWN_VECTOR
// names another ("exact", "baseline" or "avx2"); a path that is not available falls back to the
// next below it.
VectorPath ChosenVectorPath();
