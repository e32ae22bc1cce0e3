#pragma once

#include <cstdint>

#include "platform/screen_geometry.h"
#include "renderer/pixel_terms.h"
#include "support/reals.h"

// The per-pixel arithmetic of a row, column by column, as the kernels of one vector path do it.
// Plain data and a table of functions: the vector translation units include only this header,
// so nothing they compile with wider instructions can stand in for code the rest shares.

// A padded row of singles, indexed by pixelX + 160: a kernel works on groups of up to eight
// columns from the screen's left edge, and may read and write up to 7 columns beyond a run's
// end.
constexpr int RowLanes = platform::ScreenWidth + 8;

// A pixel whose nearest depth is not below this was hit by no face.
constexpr Single NoHitDepth = 10000000000.0f;

// A run of columns first..last of one face on one row: depth(x) = N(x) / Dn(x) with, in the
// program's own grouping,
//   N(x)  = (x + P·pixelY) · cameraZ − offset
//   Dn(x) = (x + slope) + P·pixelY
// The filtered path computes N as cameraZ·x + numeratorTerm and Dn as x + denominatorTerm in
// double; radius is the relative half-width of the interval that surely holds the extended
// quotient (see depth_bound.h), or negative where no lane of the run may be decided by it.
struct DepthRun {
    double numeratorTerm;    // cameraZ · P·pixelY − offset
    double denominatorTerm;  // slope + P·pixelY
    double radius;
    int16_t first, last;
    uint8_t face;
};

// Every face can cross a row SpanCapacity times, which makes at most half as many runs.
constexpr int MaxRowRuns = 124 * 10;

// The covered runs of one row, in face order.
struct RowDepths {
    const DepthTerms* faces;  // indexed by face
    double cameraZ;
    Extended exactCameraZ;
    int16_t pixelY;
    int count;
    DepthRun runs[MaxRowRuns];
};

// The constants of a row's shading: the hit on pixel (x, y)'s ray at depth z is
//   hitX = (x · inverseFocal) · (z − cameraZ) + cameraX
//   hitY = (y · inverseFocal) · (z − cameraZ) + cameraY
// and its colour comes from lightPower over the squared distance to the light.
struct ShadeLine {
    ShadeTerms terms;
    int16_t pixelY;
};

// The values a written pixel stores on its way to its colour, one array per value, indexed by
// pixelX + 160 like the depths.
struct StoredShades {
    Single hitX[RowLanes];
    Single hitY[RowLanes];
    Single distanceSquared[RowLanes];
    Single shade[RowLanes];
};

// Where a depth that is no hit (a ray parallel to the plane, a depth that is no finite single)
// is written: +infinity, which never beats a depth.
struct LaneKernels {
    // Stores the depth of each column of run r into depth[x + 160].
    void (*depths)(const RowDepths& row, int r, Single* depth) noexcept;
    // Lowers nearest[x + 160] to the depth of every run covering x wherever that is smaller.
    void (*nearest)(const RowDepths& row, Single* nearest) noexcept;
    // For columns first..last whose nearest depth is below 1e10 (a face was hit): the colour
    // into colours[x + 160] and 0xFF into hit[x + 160]; 0 into both for the other columns of
    // first..last, and for any other column of the groups of eight it writes, which must hold
    // no hit. `stored`, when not null, receives the stored values of every hit column. Returns
    // the hit columns.
    int (*shade)(const ShadeLine& line, int first, int last, const Single* nearest,
                 uint8_t* colours, uint8_t* hit, StoredShades* stored) noexcept;
};

// The exact path, lane by lane: the renderer's own depth and shade (DepthAt and ShadeOfHit),
// which every undecided lane takes and the filtered lanes must equal. Out of line, so that the
// vector translation units need not compile the renderer's code. The depth of run r's face at
// column x, +infinity where the program finds none.
Single ExactDepth(const RowDepths& row, const DepthRun& run, int x) noexcept;
// The stored values of a hit at `depth` on column x; returns the colour.
uint8_t ExactShade(const ShadeLine& line, int x, Single depth, Single& hitX, Single& hitY,
                   Single& distanceSquared, Single& shade) noexcept;

// Counts lanes the filter could not decide (relaxed; for the benchmark's figures and the tests).
void CountUndecidedLanes(int64_t lanes) noexcept;
int64_t UndecidedLanes() noexcept;

// The kernel tables. The exact ones run anywhere; the baseline needs double arithmetic that
// rounds each operation once (FLT_EVAL_METHOD 0: SSE2 on x86-64, WebAssembly, any aarch64), the
// AVX2 one an x86-64 whose processor has AVX2, the AVX-512 one an x86-64 whose processor has
// AVX-512 F, DQ, BW and VL. A table that is not built here is null.
extern const LaneKernels ExactLaneKernels;
extern const LaneKernels* const BaselineLaneKernels;
extern const LaneKernels* const Avx2LaneKernels;
extern const LaneKernels* const Avx512LaneKernels;
