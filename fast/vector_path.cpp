/*
 * Picks the lane kernels for the per-pixel arithmetic from what the build holds and what the
 * processor reports at run time. ChosenVectorPath settles on a path, and KernelsOf turns a path
 * into its table, testing availability again so that a path nobody checked still gives a usable
 * one. Both step down towards Exact, which needs no test.
 */
#include "fast/vector_path.h"

#include <cstdlib>
#include <cstring>

bool VectorPathAvailable(VectorPath path) {
    switch (path) {
        case VectorPath::Exact:
            return true;
        case VectorPath::Baseline:
            return BaselineLaneKernels != nullptr;
        case VectorPath::Avx2:
#if defined(__x86_64__)
            return Avx2LaneKernels != nullptr && __builtin_cpu_supports("avx2");
#else
            return false;
#endif
        case VectorPath::Avx512:
#if defined(__x86_64__)
            // All four feature sets must be reported: a processor with avx512f but without
            // avx512vl is refused here.
            return Avx512LaneKernels != nullptr && __builtin_cpu_supports("avx512f") &&
                   __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw") &&
                   __builtin_cpu_supports("avx512vl");
#else
            return false;
#endif
    }
    return false;
}

const LaneKernels& KernelsOf(VectorPath path) {
    switch (path) {
        case VectorPath::Avx512:
            if (VectorPathAvailable(path)) return *Avx512LaneKernels;
            [[fallthrough]];
        case VectorPath::Avx2:
            if (VectorPathAvailable(VectorPath::Avx2)) return *Avx2LaneKernels;
            [[fallthrough]];
        case VectorPath::Baseline:
            if (VectorPathAvailable(VectorPath::Baseline)) return *BaselineLaneKernels;
            [[fallthrough]];
        case VectorPath::Exact:
            break;
    }
    return ExactLaneKernels;
}

const char* VectorPathName(VectorPath path) {
    switch (path) {
        case VectorPath::Exact:
            return "exact";
        case VectorPath::Baseline:
            return "baseline";
        case VectorPath::Avx2:
            return "avx2";
        case VectorPath::Avx512:
            return "avx512";
    }
    return "?";
}

VectorPath ChosenVectorPath() {
    VectorPath wanted = VectorPath::Avx512;
    if (const char* name = std::getenv("CROWN_VECTOR")) {
        for (const VectorPath path :
             {VectorPath::Exact, VectorPath::Baseline, VectorPath::Avx2, VectorPath::Avx512}) {
            // The names VectorPathName returns are the accepted spellings, case included; an
            // unknown name leaves Avx512 wanted, as if the variable were unset.
            if (std::strcmp(name, VectorPathName(path)) == 0) wanted = path;
        }
    }
    // Relies on the enumerators running from Exact = 0 up to Avx512 = 3: with only Baseline
    // available, 3 goes to 2, then 1. Exact ends the loop at the latest.
    while (!VectorPathAvailable(wanted))
        wanted = static_cast<VectorPath>(static_cast<int>(wanted) - 1);
    return wanted;
}
