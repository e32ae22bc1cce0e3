// The baseline of the filtered path in WebAssembly's 128-bit SIMD: four columns a step, two
// doubles an instruction, as SSE2 does it on x86-64. Every operation here rounds once, to
// nearest, like SSE2's, and where SSE2's result depends on operand order (min with a NaN or two
// zeros, conversions out of range) the one used gives the same lanes; the radii are derived in
// depth_bound.h.
#include "fast/lane_kernels.h"

#if defined(__wasm_simd128__)

#include <wasm_simd128.h>

#include "fast/depth_bound.h"

namespace {

constexpr int Left = platform::LeftColumn;
constexpr int Lanes = 4;
using LaneBytes = uint32_t;

// Four doubles: columns x, x + 1 low, x + 2, x + 3 high.
struct Wide {
    v128_t low, high;
};
inline Wide WideAdd(Wide a, Wide b) {
    return {wasm_f64x2_add(a.low, b.low), wasm_f64x2_add(a.high, b.high)};
}
inline Wide WideSub(Wide a, Wide b) {
    return {wasm_f64x2_sub(a.low, b.low), wasm_f64x2_sub(a.high, b.high)};
}
inline Wide WideMul(Wide a, Wide b) {
    return {wasm_f64x2_mul(a.low, b.low), wasm_f64x2_mul(a.high, b.high)};
}
inline Wide WideDiv(Wide a, Wide b) {
    return {wasm_f64x2_div(a.low, b.low), wasm_f64x2_div(a.high, b.high)};
}
// a < b ? a : b in each lane, b where either is a NaN or both are zeros (pmin(b, a) is
// a < b ? a : b).
inline Wide WideMin(Wide a, Wide b) {
    return {wasm_f64x2_pmin(b.low, a.low), wasm_f64x2_pmin(b.high, a.high)};
}
inline Wide WideSet(double value) {
    return {wasm_f64x2_splat(value), wasm_f64x2_splat(value)};
}
inline Wide WideLoad(const double* from) {
    return {wasm_v128_load(from), wasm_v128_load(from + 2)};
}
inline void WideStore(double* to, Wide value) {
    wasm_v128_store(to, value.low);
    wasm_v128_store(to + 2, value.high);
}
Wide Magnitude(Wide value) {
    return {wasm_f64x2_abs(value.low), wasm_f64x2_abs(value.high)};
}
Wide Columns(int x) {
    return {wasm_f64x2_make(x, x + 1), wasm_f64x2_make(x + 2, x + 3)};
}
// One bit per lane, lane 0 lowest: where both a <= b and c <= d (false for a NaN).
inline int WideBothAtMost(Wide a, Wide b, Wide c, Wide d) {
    return static_cast<int>(wasm_i64x2_bitmask(wasm_v128_and(wasm_f64x2_le(a.low, b.low),
                                                             wasm_f64x2_le(c.low, d.low))) |
                            wasm_i64x2_bitmask(wasm_v128_and(wasm_f64x2_le(a.high, b.high),
                                                             wasm_f64x2_le(c.high, d.high)))
                                << 2);
}

// Four singles; a set of lanes is a mask of all ones or zeros in each.
using Narrow = v128_t;
using Mask = v128_t;
using Index = v128_t;
inline Narrow NarrowOfWide(Wide value) {
    return wasm_i32x4_shuffle(wasm_f32x4_demote_f64x2_zero(value.low),
                              wasm_f32x4_demote_f64x2_zero(value.high), 0, 1, 4, 5);
}
inline Wide WideOfNarrow(Narrow singles) {
    return {wasm_f64x2_promote_low_f32x4(singles),
            wasm_f64x2_promote_low_f32x4(wasm_i32x4_shuffle(singles, singles, 2, 3, 2, 3))};
}
inline Narrow NarrowLoad(const float* from) {
    return wasm_v128_load(from);
}
inline void NarrowStore(float* to, Narrow value) {
    wasm_v128_store(to, value);
}
inline Narrow NarrowSet(float value) {
    return wasm_f32x4_splat(value);
}
// As WideMin: a < b ? a : b.
inline Narrow NarrowMin(Narrow a, Narrow b) {
    return wasm_f32x4_pmin(b, a);
}
inline Mask NarrowEqual(Narrow a, Narrow b) {
    return wasm_f32x4_eq(a, b);
}
inline Mask NarrowLess(Narrow a, Narrow b) {
    return wasm_f32x4_lt(a, b);
}
// To whole numbers, to nearest, ties to even; a NaN or a value below -2^31 becomes a number
// whose low byte is 0, as SSE2's conversion makes it (no lane here is above 63).
inline Index NarrowRound(Narrow value) {
    return wasm_i32x4_trunc_sat_f32x4(wasm_f32x4_nearest(value));
}
// b where mask is set, else a.
Narrow Blend(Narrow a, Narrow b, Mask mask) {
    return wasm_v128_bitselect(b, a, mask);
}

inline Index IndexSet(int value) {
    return wasm_i32x4_splat(value);
}
inline Index IndexAdd(Index a, Index b) {
    return wasm_i32x4_add(a, b);
}
inline Mask IndexGreater(Index a, Index b) {
    return wasm_i32x4_gt(a, b);
}
inline Mask IndexEqual(Index a, Index b) {
    return wasm_i32x4_eq(a, b);
}
inline Index LaneNumbers() {
    return wasm_i32x4_make(0, 1, 2, 3);
}
// The lanes rounded to whole numbers, to nearest, ties to even, as NarrowRound.
inline Index WholeOfWide(Wide value) {
    return wasm_i32x4_shuffle(wasm_i32x4_trunc_sat_f64x2_zero(wasm_f64x2_nearest(value.low)),
                              wasm_i32x4_trunc_sat_f64x2_zero(wasm_f64x2_nearest(value.high)), 0, 1,
                              4, 5);
}
// The low byte of each of the four 32-bit lanes, packed into one word, lane 0 lowest.
LaneBytes LowBytes(Index lanes) {
    return wasm_u32x4_extract_lane(
        wasm_i8x16_shuffle(lanes, lanes, 0, 4, 8, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0);
}

inline Mask AllLanes() {
    return wasm_i32x4_splat(-1);
}
inline Mask MaskAnd(Mask a, Mask b) {
    return wasm_v128_and(a, b);
}
// The lanes of b that are not in a.
inline Mask MaskAndNot(Mask a, Mask b) {
    return wasm_v128_andnot(b, a);
}
// One bit per lane, lane 0 lowest.
inline int MaskBits(Mask mask) {
    return static_cast<int>(wasm_i32x4_bitmask(mask));
}
// 0xFF for each lane in the mask, 0 for the others, lane 0 lowest.
inline LaneBytes MaskBytes(Mask mask) {
    return LowBytes(mask);
}

#include "fast/lane_steps.inc"

const LaneKernels Kernels = {Depths, Nearest, Shades};

}  // namespace

const LaneKernels* const BaselineLaneKernels = &Kernels;

#endif
