// The filtered path eight columns a step in AVX-512 (F, DQ, BW and VL), sets of lanes in mask
// registers. Built with those instructions on x86-64 only, and chosen at run time where the
// processor has them all. It includes nothing but the intrinsics and plain data, so no shared
// inline code is compiled here with wider instructions.
#include "fast/lane_kernels.h"

#if defined(__x86_64__) && defined(__AVX512F__) && defined(__AVX512DQ__) && \
    defined(__AVX512BW__) && defined(__AVX512VL__)

#include <immintrin.h>

#include "fast/depth_bound.h"

namespace {

constexpr int Left = platform::LeftColumn;
constexpr int Lanes = 8;
using LaneBytes = uint64_t;
// Every lane. Where an instruction's plain form leaves its unused source undefined, it is taken
// zero-masked with every lane: the same instruction, which GCC 12 does not mistake for a read of
// an uninitialised value.
constexpr __mmask8 Every = 0xFF;

using Wide = __m512d;
inline Wide WideAdd(Wide a, Wide b) {
    return _mm512_add_pd(a, b);
}
inline Wide WideSub(Wide a, Wide b) {
    return _mm512_sub_pd(a, b);
}
inline Wide WideMul(Wide a, Wide b) {
    return _mm512_mul_pd(a, b);
}
inline Wide WideDiv(Wide a, Wide b) {
    return _mm512_div_pd(a, b);
}
inline Wide WideMin(Wide a, Wide b) {
    return _mm512_maskz_min_pd(Every, a, b);
}
inline Wide WideSet(double value) {
    return _mm512_set1_pd(value);
}
inline Wide WideLoad(const double* from) {
    return _mm512_loadu_pd(from);
}
inline void WideStore(double* to, Wide value) {
    _mm512_storeu_pd(to, value);
}
Wide Magnitude(Wide value) {
    return _mm512_abs_pd(value);
}
// Columns x .. x + 7 as doubles.
Wide Columns(int x) {
    return _mm512_add_pd(_mm512_set1_pd(x), _mm512_set_pd(7, 6, 5, 4, 3, 2, 1, 0));
}
// One bit per lane, lane 0 lowest: where both a <= b and c <= d (false for a NaN).
inline int WideBothAtMost(Wide a, Wide b, Wide c, Wide d) {
    return _mm512_cmp_pd_mask(a, b, _CMP_LE_OQ) & _mm512_cmp_pd_mask(c, d, _CMP_LE_OQ);
}

// Eight singles; a set of lanes is a mask register, a bit a lane.
using Narrow = __m256;
using Mask = __mmask8;
using Index = __m256i;
inline Narrow NarrowOfWide(Wide value) {
    return _mm512_maskz_cvtpd_ps(Every, value);
}
inline Wide WideOfNarrow(Narrow singles) {
    return _mm512_maskz_cvtps_pd(Every, singles);
}
inline Narrow NarrowLoad(const float* from) {
    return _mm256_loadu_ps(from);
}
inline void NarrowStore(float* to, Narrow value) {
    _mm256_storeu_ps(to, value);
}
inline Narrow NarrowSet(float value) {
    return _mm256_set1_ps(value);
}
inline Narrow NarrowMin(Narrow a, Narrow b) {
    return _mm256_min_ps(a, b);
}
inline Mask NarrowEqual(Narrow a, Narrow b) {
    return _mm256_cmp_ps_mask(a, b, _CMP_EQ_OQ);
}
inline Mask NarrowLess(Narrow a, Narrow b) {
    return _mm256_cmp_ps_mask(a, b, _CMP_LT_OS);
}
// To whole numbers, to nearest, ties to even.
inline Index NarrowRound(Narrow value) {
    return _mm256_cvtps_epi32(value);
}
// b where mask is set, else a.
Narrow Blend(Narrow a, Narrow b, Mask mask) {
    return _mm256_mask_blend_ps(mask, a, b);
}

inline Index IndexSet(int value) {
    return _mm256_set1_epi32(value);
}
inline Index IndexAdd(Index a, Index b) {
    return _mm256_add_epi32(a, b);
}
inline Mask IndexGreater(Index a, Index b) {
    return _mm256_cmpgt_epi32_mask(a, b);
}
inline Mask IndexEqual(Index a, Index b) {
    return _mm256_cmpeq_epi32_mask(a, b);
}
inline Index LaneNumbers() {
    return _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0);
}
// The lanes rounded to whole numbers, to nearest, ties to even.
inline Index WholeOfWide(Wide value) {
    return _mm512_maskz_cvtpd_epi32(Every, value);
}
// The low byte of each of the eight 32-bit lanes, packed into one word, lane 0 lowest.
LaneBytes LowBytes(Index lanes) {
    return static_cast<LaneBytes>(_mm_cvtsi128_si64(_mm256_maskz_cvtepi32_epi8(Every, lanes)));
}

inline Mask AllLanes() {
    return Every;
}
inline Mask MaskAnd(Mask a, Mask b) {
    return static_cast<Mask>(a & b);
}
// The lanes of b that are not in a.
inline Mask MaskAndNot(Mask a, Mask b) {
    return static_cast<Mask>(~a & b);
}
// One bit per lane, lane 0 lowest.
inline int MaskBits(Mask mask) {
    return mask;
}
// 0xFF for each lane in the mask, 0 for the others, lane 0 lowest.
inline LaneBytes MaskBytes(Mask mask) {
    return static_cast<LaneBytes>(_mm_cvtsi128_si64(_mm_movm_epi8(mask)));
}

#include "fast/lane_steps.inc"

const LaneKernels Kernels = {Depths, Nearest, Shades};

}  // namespace

const LaneKernels* const Avx512LaneKernels = &Kernels;

#else

const LaneKernels* const Avx512LaneKernels = nullptr;

#endif
