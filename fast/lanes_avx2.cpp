// The filtered path four columns a step in AVX2, one instruction a step. Built with -mavx2 on
// x86-64 only, and chosen at run time where the processor has AVX2. It includes nothing but the
// intrinsics and plain data, so no shared inline code is compiled here with wider instructions.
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

// Four singles; a set of lanes is a mask of all ones or zeros in each.
using Narrow = __m128;
using Mask = __m128;
using Index = __m128i;
inline Narrow NarrowOfWide(Wide value) {
    return _mm256_cvtpd_ps(value);
}
inline Wide WideOfNarrow(Narrow singles) {
    return _mm256_cvtps_pd(singles);
}
inline Narrow NarrowLoad(const float* from) {
    return _mm_load_ps(from);
}
inline void NarrowStore(float* to, Narrow value) {
    _mm_store_ps(to, value);
}
inline Narrow NarrowSet(float value) {
    return _mm_set1_ps(value);
}
inline Narrow NarrowMin(Narrow a, Narrow b) {
    return _mm_min_ps(a, b);
}
inline Mask NarrowEqual(Narrow a, Narrow b) {
    return _mm_cmpeq_ps(a, b);
}
inline Mask NarrowLess(Narrow a, Narrow b) {
    return _mm_cmplt_ps(a, b);
}
// To whole numbers, to nearest, ties to even.
inline Index NarrowRound(Narrow value) {
    return _mm_cvtps_epi32(value);
}
// b where mask is set, else a.
Narrow Blend(Narrow a, Narrow b, Mask mask) {
    return _mm_blendv_ps(a, b, mask);
}

inline Index IndexSet(int value) {
    return _mm_set1_epi32(value);
}
inline Index IndexAdd(Index a, Index b) {
    return _mm_add_epi32(a, b);
}
inline Mask IndexGreater(Index a, Index b) {
    return _mm_castsi128_ps(_mm_cmpgt_epi32(a, b));
}
inline Mask IndexEqual(Index a, Index b) {
    return _mm_castsi128_ps(_mm_cmpeq_epi32(a, b));
}
inline Index LaneNumbers() {
    return _mm_set_epi32(3, 2, 1, 0);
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

inline Mask AllLanes() {
    return _mm_castsi128_ps(_mm_set1_epi32(-1));
}
inline Mask MaskAnd(Mask a, Mask b) {
    return _mm_and_ps(a, b);
}
// The lanes of b that are not in a.
inline Mask MaskAndNot(Mask a, Mask b) {
    return _mm_andnot_ps(a, b);
}
// One bit per lane, lane 0 lowest.
inline int MaskBits(Mask mask) {
    return _mm_movemask_ps(mask);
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
