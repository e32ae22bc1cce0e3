// The filtered path four columns a step in AVX2 (no fused multiply-add: the radii of
// depth_bound.h count every product's rounding). Built with -mavx2 on x86-64 only, and chosen at
// run time where the processor has AVX2. It includes nothing but the intrinsics and plain data,
// so no shared inline code is compiled here with wider instructions.
#include "fast/lane_kernels.h"

#if defined(__x86_64__) && defined(__AVX2__)

#include <immintrin.h>

#include "fast/depth_bound.h"

namespace {

constexpr int Left = platform::LeftColumn;

// Columns x .. x + 3 as doubles.
__m256d Columns(int x) {
    return _mm256_add_pd(_mm256_set1_pd(x), _mm256_set_pd(3, 2, 1, 0));
}

// Lanes of columns x .. x + 3 that lie in first..last, as a float mask.
__m128 Within(int x, int first, int last) {
    const __m128i lane = _mm_add_epi32(_mm_set1_epi32(x), _mm_set_epi32(3, 2, 1, 0));
    return _mm_castsi128_ps(_mm_andnot_si128(_mm_cmpgt_epi32(_mm_set1_epi32(first), lane),
                                             _mm_cmpgt_epi32(_mm_set1_epi32(last + 1), lane)));
}

// The first column of the group of four (counted from the screen's left edge) that holds x:
// groups of a row never overlap, so a group's store is what the next load of it reads whole.
int GroupStart(int x) {
    return x - ((x - Left) & 3);
}

__m256d Magnitude(__m256d value) {
    return _mm256_andnot_pd(_mm256_set1_pd(-0.0), value);
}

// The singles both ends of value -+ radius round to; `agree` keeps the lanes where they are one.
__m128 DecidedSingles(__m256d value, __m256d radius, __m128& agree) {
    const __m128 low = _mm256_cvtpd_ps(_mm256_sub_pd(value, radius));
    const __m128 high = _mm256_cvtpd_ps(_mm256_add_pd(value, radius));
    agree = _mm_and_ps(agree, _mm_cmpeq_ps(low, high));
    return low;
}

__m128 AllLanes() {
    return _mm_castsi128_ps(_mm_set1_epi32(-1));
}

// Four depths of the run from column x and the mask of lanes the filter decided; a depth that
// is no finite single becomes +infinity.
__m128 FilteredDepths(__m256d cameraZ, const DepthRun& run, int x, __m128& agree) {
    const __m256d column = Columns(x);
    const __m256d numerator =
        _mm256_add_pd(_mm256_mul_pd(cameraZ, column), _mm256_set1_pd(run.numeratorTerm));
    const __m256d denominator = _mm256_add_pd(column, _mm256_set1_pd(run.denominatorTerm));
    const __m256d quotient = _mm256_div_pd(numerator, denominator);
    agree = AllLanes();
    const __m128 depth =
        DecidedSingles(quotient, _mm256_mul_pd(quotient, _mm256_set1_pd(run.radius)), agree);
    const __m128 infinity = _mm_set1_ps(__builtin_inff());
    const __m128 finite = _mm_cmplt_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), depth), infinity);
    return _mm_blendv_ps(infinity, depth, finite);
}

// The depths of columns x .. x + 3 of the run, every undecided lane inside it taken exactly,
// and +infinity outside it.
__m128 Depths4(const RowDepths& row, __m256d cameraZ, const DepthRun& run, int x, int& undecided) {
    __m128 agree;
    const __m128 within = Within(x, run.first, run.last);
    __m128 depth = FilteredDepths(cameraZ, run, x, agree);
    const int refused = _mm_movemask_ps(_mm_andnot_ps(agree, within));
    if (refused != 0) [[unlikely]] {
        alignas(16) float lanes[4];
        _mm_store_ps(lanes, depth);
        for (int k = 0; k < 4; ++k) {
            if ((refused >> k & 1) != 0) {
                lanes[k] = ExactDepth(row, run, x + k);
                ++undecided;
            }
        }
        depth = _mm_load_ps(lanes);
    }
    return _mm_blendv_ps(_mm_set1_ps(__builtin_inff()), depth, within);
}

int ExactRun(const RowDepths& row, const DepthRun& run, Single* out, bool lower) {
    for (int x = run.first; x <= run.last; ++x) {
        const Single depth = ExactDepth(row, run, x);
        Single& kept = out[x - Left];
        if (!lower || depth < kept) kept = depth;
    }
    return run.last - run.first + 1;
}

void Depths(const RowDepths& row, int r, Single* depth) {
    const DepthRun& run = row.runs[r];
    if (!(run.radius >= 0)) return CountUndecidedLanes(ExactRun(row, run, depth, false));
    const __m256d cameraZ = _mm256_set1_pd(row.cameraZ);
    int undecided = 0;
    for (int x = GroupStart(run.first); x <= run.last; x += 4) {
        float* out = depth + (x - Left);
        const __m128 within = Within(x, run.first, run.last);
        _mm_store_ps(
            out, _mm_blendv_ps(_mm_load_ps(out), Depths4(row, cameraZ, run, x, undecided), within));
    }
    CountUndecidedLanes(undecided);
}

void Nearest(const RowDepths& row, Single* nearest) {
    const __m256d cameraZ = _mm256_set1_pd(row.cameraZ);
    int undecided = 0;
    for (int r = 0; r < row.count; ++r) {
        const DepthRun& run = row.runs[r];
        if (!(run.radius >= 0)) [[unlikely]] {
            undecided += ExactRun(row, run, nearest, true);
            continue;
        }
        for (int x = GroupStart(run.first); x <= run.last; x += 4) {
            float* kept = nearest + (x - Left);
            const __m128 depth = Depths4(row, cameraZ, run, x, undecided);
            _mm_store_ps(kept, _mm_min_ps(_mm_load_ps(kept), depth));
        }
    }
    CountUndecidedLanes(undecided);
}

constexpr int RowGroups = RowLanes / 4;

// The shading in three passes over the row's groups, each a short chain of operations whose
// groups do not wait for one another: the hit point, its squared distance, its shade.
void Shades(const ShadeLine& line, int first, int last, const Single* nearest, uint8_t* colours,
            uint8_t* hit, StoredShades* stored) {
    alignas(32) static thread_local StoredShades scratch;
    StoredShades& values = stored != nullptr ? *stored : scratch;
    int agreed[RowGroups];
    int hits[RowGroups];
    const int start = GroupStart(first);
    const int groups = (last - start) / 4 + 1;
    {
        const __m256d inverseFocal = _mm256_set1_pd(line.inverseFocal);
        const __m256d rowScale =
            _mm256_set1_pd(static_cast<double>(line.pixelY) * line.inverseFocal);
        const __m256d cameraX = _mm256_set1_pd(line.cameraX);
        const __m256d cameraY = _mm256_set1_pd(line.cameraY);
        const __m256d cameraZ = _mm256_set1_pd(line.cameraZ);
        const __m256d sizeX = Magnitude(cameraX), sizeY = Magnitude(cameraY);
        const __m256d hitRadius = _mm256_set1_pd(HitRadius);
        const __m128 noHit = _mm_set1_ps(NoHitDepth);
        for (int g = 0; g < groups; ++g) {
            const int x = start + 4 * g, i = x - Left;
            const __m128 depth = _mm_load_ps(nearest + i);
            hits[g] =
                _mm_movemask_ps(_mm_and_ps(_mm_cmplt_ps(depth, noHit), Within(x, first, last)));
            const __m256d toHit = _mm256_sub_pd(_mm256_cvtps_pd(depth), cameraZ);
            const __m256d alongX = _mm256_mul_pd(_mm256_mul_pd(Columns(x), inverseFocal), toHit);
            const __m256d alongY = _mm256_mul_pd(rowScale, toHit);
            __m128 agree = AllLanes();
            _mm_store_ps(
                values.hitX + i,
                DecidedSingles(_mm256_add_pd(alongX, cameraX),
                               _mm256_mul_pd(hitRadius, _mm256_add_pd(Magnitude(alongX), sizeX)),
                               agree));
            _mm_store_ps(
                values.hitY + i,
                DecidedSingles(_mm256_add_pd(alongY, cameraY),
                               _mm256_mul_pd(hitRadius, _mm256_add_pd(Magnitude(alongY), sizeY)),
                               agree));
            agreed[g] = _mm_movemask_ps(agree);
        }
    }
    {
        const __m256d lightX = _mm256_set1_pd(line.lightX), lightY = _mm256_set1_pd(line.lightY);
        const __m256d lightZ = _mm256_set1_pd(line.lightZ);
        const __m256d distanceRadius = _mm256_set1_pd(DistanceRadius);
        for (int g = 0; g < groups; ++g) {
            const int i = start + 4 * g - Left;
            const __m256d dx = _mm256_sub_pd(_mm256_cvtps_pd(_mm_load_ps(values.hitX + i)), lightX);
            const __m256d dy = _mm256_sub_pd(_mm256_cvtps_pd(_mm_load_ps(values.hitY + i)), lightY);
            const __m256d dz = _mm256_sub_pd(_mm256_cvtps_pd(_mm_load_ps(nearest + i)), lightZ);
            const __m256d sum = _mm256_add_pd(
                _mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy)), _mm256_mul_pd(dz, dz));
            __m128 agree = AllLanes();
            _mm_store_ps(values.distanceSquared + i,
                         DecidedSingles(sum, _mm256_mul_pd(sum, distanceRadius), agree));
            agreed[g] &= _mm_movemask_ps(agree);
        }
    }
    const __m256d lightPower = _mm256_set1_pd(line.lightPower);
    const __m256d shadeRadius = _mm256_set1_pd(ShadeRadius);
    const __m128 brightest = _mm_set1_ps(63.0f);
    const __m128i lowBytes = _mm_set1_epi32(0x0C080400);
    const __m128i laneBits = _mm_set_epi32(8, 4, 2, 1);
    int undecided = 0;
    for (int g = 0; g < groups; ++g) {
        const int x = start + 4 * g, i = x - Left;
        const __m128 distanceSquared = _mm_load_ps(values.distanceSquared + i);
        const __m256d quotient = _mm256_div_pd(lightPower, _mm256_cvtps_pd(distanceSquared));
        __m128 agree = AllLanes();
        __m128 shade = DecidedSingles(quotient, _mm256_mul_pd(quotient, shadeRadius), agree);
        // A hit at the light itself is as bright as the palette goes; so is any shade above 63.
        shade = _mm_blendv_ps(shade, brightest, _mm_cmpeq_ps(distanceSquared, _mm_setzero_ps()));
        shade = _mm_min_ps(shade, brightest);
        _mm_store_ps(values.shade + i, shade);
        const __m128i isHit =
            _mm_cmpeq_epi32(_mm_and_si128(_mm_set1_epi32(hits[g]), laneBits), laneBits);
        const __m128i hitBytes = _mm_shuffle_epi8(isHit, lowBytes);
        const __m128i bytes = _mm_shuffle_epi8(_mm_cvtps_epi32(shade), lowBytes);  // ties to even
        const int32_t laneColours = _mm_cvtsi128_si32(_mm_and_si128(bytes, hitBytes));
        const int32_t laneHits = _mm_cvtsi128_si32(hitBytes);
        __builtin_memcpy(colours + i, &laneColours, 4);
        __builtin_memcpy(hit + i, &laneHits, 4);
        const int refused = hits[g] & ~(agreed[g] & _mm_movemask_ps(agree));
        if (refused != 0) [[unlikely]] {
            for (int k = 0; k < 4; ++k) {
                if ((refused >> k & 1) == 0) continue;
                colours[i + k] =
                    ExactShade(line, x + k, nearest[i + k], values.hitX[i + k], values.hitY[i + k],
                               values.distanceSquared[i + k], values.shade[i + k]);
                ++undecided;
            }
        }
    }
    CountUndecidedLanes(undecided);
}

const LaneKernels Kernels = {Depths, Nearest, Shades};

}  // namespace

const LaneKernels* const Avx2LaneKernels = &Kernels;

#else

const LaneKernels* const Avx2LaneKernels = nullptr;

#endif
