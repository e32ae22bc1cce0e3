/*
 * Chooses the kernels that do the per-pixel arithmetic, from what the build holds, what the
 * processor supports and what the environment asks for. ChosenVectorPath settles on a path and
 * KernelsOf turns one into kernels; both rely on VectorPathAvailable, so a path passed straight to
 * KernelsOf still yields kernels that can run.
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
            // Both tests are needed: the build may hold these kernels while the processor lacks
            // their instructions, and running them there would fault.
            return Avx2LaneKernels != nullptr && __builtin_cpu_supports("avx2");
#else
            return false;
#endif
    }
    return false;
}

const LaneKernels& KernelsOf(VectorPath path) {
    switch (path) {
        case VectorPath::Avx2:
            if (VectorPathAvailable(path)) return *Avx2LaneKernels;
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
    }
    return "?";
}

VectorPath ChosenVectorPath() {
    VectorPath wanted = VectorPath::Avx2;
    if (const char* name = std::getenv("CROWN_VECTOR")) {
        if (std::strcmp(name, "exact") == 0) wanted = VectorPath::Exact;
        if (std::strcmp(name, "baseline") == 0) wanted = VectorPath::Baseline;
    }
    // Avx2 is tested first so that its fallback, Baseline, is tested in turn and can drop on to
    // Exact.
    if (wanted == VectorPath::Avx2 && !VectorPathAvailable(wanted)) wanted = VectorPath::Baseline;
    if (wanted == VectorPath::Baseline && !VectorPathAvailable(wanted)) wanted = VectorPath::Exact;
    return wanted;
}
