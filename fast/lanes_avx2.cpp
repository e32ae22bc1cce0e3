// The filtered path four columns a step in AVX2, one instruction a step. Built with -mavx2 on
// x86-64 only, and chosen at run time where the processor has AVX2. It includes nothing but the
// intrinsics, plain data and steps it compiles into its own unnamed namespace, so no shared
// inline code is compiled here with wider instructions.
#include "fast/lane_kernels.h"

#if defined(__x86_64__) && defined(__AVX2__)

#include <immintrin.h>

#include "fast/depth_bound.h"

namespace {

constexpr int Left = platform::LeftColumn;
constexpr int Lanes = 4;
using LaneBytes = uint32_t;

using Wide = __m256d;
inline Wide WideAdd(Wide a, Wide b) {
    return _mm256_add_pd(a, b);
}
inline Wide WideSub(Wide a, Wide b) {
    return _mm256_sub_pd(a, b);
}
inline Wide WideMul(Wide a, Wide b) {
    return _mm256_mul_pd(a, b);
}
inline Wide WideDiv(Wide a, Wide b) {
    return _mm256_div_pd(a, b);
}
inline Wide WideMin(Wide a, Wide b) {
    return _mm256_min_pd(a, b);
}
inline Wide WideSet(double value) {
    return _mm256_set1_pd(value);
}
inline Wide WideLoad(const double* from) {
    return _mm256_load_pd(from);
}
inline void WideStore(double* to, Wide value) {
    _mm256_store_pd(to, value);
}
Wide Magnitude(Wide value) {
    return _mm256_andnot_pd(_mm256_set1_pd(-0.0), value);
}
// Columns x .. x + 3 as doubles.
Wide Columns(int x) {
    return _mm256_add_pd(_mm256_set1_pd(x), _mm256_set_pd(3, 2, 1, 0));
}
// One bit per lane, lane 0 lowest: where both a <= b and c <= d (false for a NaN).
inline int WideBothAtMost(Wide a, Wide b, Wide c, Wide d) {
    return _mm256_movemask_pd(
        _mm256_and_pd(_mm256_cmp_pd(a, b, _CMP_LE_OQ), _mm256_cmp_pd(c, d, _CMP_LE_OQ)));
}

// Four singles and four 32-bit lanes: what the SSE2 and AVX2 paths share, then their own.
#include "fast/four_singles.inc"

inline Narrow NarrowOfWide(Wide value) {
    return _mm256_cvtpd_ps(value);
}
inline Wide WideOfNarrow(Narrow singles) {
    return _mm256_cvtps_pd(singles);
}
// b where mask is set, else a.
Narrow Blend(Narrow a, Narrow b, Mask mask) {
    return _mm_blendv_ps(a, b, mask);
}

// The lanes rounded to whole numbers, to nearest, ties to even.
inline Index WholeOfWide(Wide value) {
    return _mm256_cvtpd_epi32(value);
}
// The low byte of each of the four 32-bit lanes, packed into one word, lane 0 lowest.
LaneBytes LowBytes(Index lanes) {
    return static_cast<LaneBytes>(
        _mm_cvtsi128_si32(_mm_shuffle_epi8(lanes, _mm_set1_epi32(0x0C080400))));
}

// 0xFF for each lane in the mask, 0 for the others, lane 0 lowest.
inline LaneBytes MaskBytes(Mask mask) {
    return LowBytes(_mm_castps_si128(mask));
}

#include "fast/lane_steps.inc"

const LaneKernels Kernels = {Depths, Nearest, Shades};

}  // namespace

const LaneKernels* const Avx2LaneKernels = &Kernels;

#else

const LaneKernels* const Avx2LaneKernels = nullptr;

#endif
