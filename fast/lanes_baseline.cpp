// The baseline of the filtered path: on x86-64 four columns a step in SSE2, two doubles an
// instruction (every x86-64 has it); in WebAssembly with SIMD the same in lanes_wasm.cpp;
// elsewhere one column at a time in plain double, on any target whose double operations round
// once (FLT_EVAL_METHOD 0). The radii are derived in depth_bound.h.
#include <cfloat>
#include <cmath>

#include "fast/depth_bound.h"
#include "fast/lane_kernels.h"

#if defined(__x86_64__)

#include <emmintrin.h>

namespace {

constexpr int Left = platform::LeftColumn;
constexpr int Lanes = 4;
using LaneBytes = uint32_t;

// Four doubles: columns x, x + 1 low, x + 2, x + 3 high.
struct Wide {
    __m128d low, high;
};
inline Wide WideAdd(Wide a, Wide b) {
    return {_mm_add_pd(a.low, b.low), _mm_add_pd(a.high, b.high)};
}
inline Wide WideSub(Wide a, Wide b) {
    return {_mm_sub_pd(a.low, b.low), _mm_sub_pd(a.high, b.high)};
}
inline Wide WideMul(Wide a, Wide b) {
    return {_mm_mul_pd(a.low, b.low), _mm_mul_pd(a.high, b.high)};
}
inline Wide WideDiv(Wide a, Wide b) {
    return {_mm_div_pd(a.low, b.low), _mm_div_pd(a.high, b.high)};
}
inline Wide WideMin(Wide a, Wide b) {
    return {_mm_min_pd(a.low, b.low), _mm_min_pd(a.high, b.high)};
}
inline Wide WideSet(double value) {
    return {_mm_set1_pd(value), _mm_set1_pd(value)};
}
inline Wide WideLoad(const double* from) {
    return {_mm_load_pd(from), _mm_load_pd(from + 2)};
}
inline void WideStore(double* to, Wide value) {
    _mm_store_pd(to, value.low);
    _mm_store_pd(to + 2, value.high);
}
Wide Magnitude(Wide value) {
    const __m128d sign = _mm_set1_pd(-0.0);
    return {_mm_andnot_pd(sign, value.low), _mm_andnot_pd(sign, value.high)};
}
Wide Columns(int x) {
    return {_mm_set_pd(x + 1, x), _mm_set_pd(x + 3, x + 2)};
}
// One bit per lane, lane 0 lowest: where both a <= b and c <= d (false for a NaN).
inline int WideBothAtMost(Wide a, Wide b, Wide c, Wide d) {
    return _mm_movemask_pd(_mm_and_pd(_mm_cmple_pd(a.low, b.low), _mm_cmple_pd(c.low, d.low))) |
           _mm_movemask_pd(_mm_and_pd(_mm_cmple_pd(a.high, b.high), _mm_cmple_pd(c.high, d.high)))
               << 2;
}

// Four singles and four 32-bit lanes: what the SSE2 and AVX2 paths share, then their own.
#include "fast/four_singles.inc"

inline Narrow NarrowOfWide(Wide value) {
    return _mm_movelh_ps(_mm_cvtpd_ps(value.low), _mm_cvtpd_ps(value.high));
}
inline Wide WideOfNarrow(Narrow singles) {
    return {_mm_cvtps_pd(singles), _mm_cvtps_pd(_mm_movehl_ps(singles, singles))};
}
// b where mask is set, else a.
Narrow Blend(Narrow a, Narrow b, Mask mask) {
    return _mm_or_ps(_mm_and_ps(mask, b), _mm_andnot_ps(mask, a));
}

// The lanes rounded to whole numbers, to nearest, ties to even.
inline Index WholeOfWide(Wide value) {
    return _mm_unpacklo_epi64(_mm_cvtpd_epi32(value.low), _mm_cvtpd_epi32(value.high));
}
// The low byte of each of the four 32-bit lanes, packed into one word, lane 0 lowest.
LaneBytes LowBytes(Index lanes) {
    const __m128i bytes = _mm_and_si128(lanes, _mm_set1_epi32(0xFF));
    const __m128i words = _mm_packs_epi32(bytes, bytes);
    return static_cast<LaneBytes>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
}

// 0xFF for each lane in the mask, 0 for the others, lane 0 lowest.
inline LaneBytes MaskBytes(Mask mask) {
    return LowBytes(_mm_castps_si128(mask));
}

#include "fast/lane_steps.inc"

const LaneKernels Kernels = {Depths, Nearest, Shades};

}  // namespace

const LaneKernels* const BaselineLaneKernels = &Kernels;

#elif defined(__wasm_simd128__)

// In lanes_wasm.cpp.

#elif FLT_EVAL_METHOD == 0 && !defined(__i386__)

namespace {

constexpr int Left = platform::LeftColumn;

// The single both ends of [value - radius, value + radius] round to, if they agree.
bool Decided(double value, double radius, Single& single) {
    const auto low = static_cast<Single>(value - radius);
    const auto high = static_cast<Single>(value + radius);
    single = low;
    return low == high;
}

bool FilteredDepth(double cameraZ, const DepthRun& run, int x, Single& depth) {
    const double numerator = cameraZ * x + run.numeratorTerm;
    const double denominator = x + run.denominatorTerm;
    const double quotient = numerator / denominator;
    if (!Decided(quotient, quotient * run.radius, depth)) return false;
    if (!std::isfinite(depth)) depth = INFINITY;
    return true;
}

template <typename Keep>
int EachDepth(const RowDepths& row, const DepthRun& run, Keep keep) {
    if (!(run.radius >= 0)) {
        for (int x = run.first; x <= run.last; ++x) keep(x, ExactDepth(row, run, x));
        return run.last - run.first + 1;
    }
    int undecided = 0;
    for (int x = run.first; x <= run.last; ++x) {
        Single depth;
        if (!FilteredDepth(row.cameraZ, run, x, depth)) {
            depth = ExactDepth(row, run, x);
            ++undecided;
        }
        keep(x, depth);
    }
    return undecided;
}

void Depths(const RowDepths& row, int r, Single* depth) noexcept {
    CountUndecidedLanes(
        EachDepth(row, row.runs[r], [depth](int x, Single z) { depth[x - Left] = z; }));
}

void Nearest(const RowDepths& row, Single* nearest) noexcept {
    int undecided = 0;
    for (int r = 0; r < row.count; ++r) {
        undecided += EachDepth(row, row.runs[r], [nearest](int x, Single z) {
            Single& kept = nearest[x - Left];
            if (z < kept) kept = z;
        });
    }
    CountUndecidedLanes(undecided);
}

// One hit's stored values by the filter; false when any of them is undecided.
bool FilteredShade(const ShadeLine& line, double columnScale, double rowScale, Single depth,
                   Single& hitX, Single& hitY, Single& distanceSquared, Single& shade) {
    const double toHit = static_cast<double>(depth) - line.terms.cameraZ;
    const double alongX = columnScale * toHit;
    const double alongY = rowScale * toHit;
    const double cameraX = line.terms.cameraX, cameraY = line.terms.cameraY;
    if (!Decided(alongX + cameraX, HitRadius * (std::fabs(alongX) + std::fabs(cameraX)), hitX) ||
        !Decided(alongY + cameraY, HitRadius * (std::fabs(alongY) + std::fabs(cameraY)), hitY)) {
        return false;
    }
    const double dx = static_cast<double>(hitX) - line.terms.lightX;
    const double dy = static_cast<double>(hitY) - line.terms.lightY;
    const double dz = static_cast<double>(depth) - line.terms.lightZ;
    const double sum = (dx * dx + dy * dy) + dz * dz;
    if (!Decided(sum, sum * DistanceRadius, distanceSquared)) return false;
    if (distanceSquared == 0) {
        shade = 63;
        return true;
    }
    const double quotient = line.terms.lightPower / static_cast<double>(distanceSquared);
    if (!Decided(quotient, quotient * ShadeRadius, shade)) return false;
    if (shade > 63) shade = 63;
    return true;
}

int Shades(const ShadeLine& line, int first, int last, const Single* nearest, uint8_t* colours,
           uint8_t* hit, StoredShades* stored) noexcept {
    const double rowScale = static_cast<double>(line.pixelY) * line.terms.inverseFocal;
    int undecided = 0, hits = 0;
    for (int x = first; x <= last; ++x) {
        const int i = x - Left;
        if (!(nearest[i] < NoHitDepth)) {
            colours[i] = 0;
            hit[i] = 0;
            continue;
        }
        Single hitX, hitY, distanceSquared, shade;
        uint8_t colour;
        if (FilteredShade(line, static_cast<double>(x) * line.terms.inverseFocal, rowScale,
                          nearest[i], hitX, hitY, distanceSquared, shade)) {
            // 0 <= shade <= 63: adding 2^23 rounds it to a whole number, to nearest, ties to
            // even, in single arithmetic.
            colour = static_cast<uint8_t>((shade + 0x1p23f) - 0x1p23f);
        } else {
            colour = ExactShade(line, x, nearest[i], hitX, hitY, distanceSquared, shade);
            ++undecided;
        }
        colours[i] = colour;
        hit[i] = 0xFF;
        ++hits;
        if (stored != nullptr) {
            stored->hitX[i] = hitX;
            stored->hitY[i] = hitY;
            stored->distanceSquared[i] = distanceSquared;
            stored->shade[i] = shade;
        }
    }
    CountUndecidedLanes(undecided);
    return hits;
}

const LaneKernels Kernels = {Depths, Nearest, Shades};

}  // namespace

const LaneKernels* const BaselineLaneKernels = &Kernels;

#else

const LaneKernels* const BaselineLaneKernels = nullptr;

#endif
