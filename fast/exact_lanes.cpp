/*
 * Works out depths and shades one column at a time through the renderer's DepthAt and ShadeOfHit,
 * and offers the loops as a kernel table. ExactNearest folds a row's runs into an array of least
 * depths, the form ExactShades reads to give colours and hit masks. A process-wide atomic counter
 * totals the lanes reported as undecided.
 */
#include <atomic>
#include <cmath>

#include "fast/lane_kernels.h"
#include "renderer/raycast.h"

namespace {

std::atomic<int64_t> undecidedLanes{0};

}  // namespace

Single ExactDepth(const RowDepths& row, const DepthRun& run, int x) noexcept {
    Single depth;
    // A refused depth becomes INFINITY, so it never wins the less-than test in ExactNearest.
    return DepthAt(row.faces[run.face], row.exactCameraZ, x, row.pixelY, depth) ? depth : INFINITY;
}

uint8_t ExactShade(const ShadeLine& line, int x, Single depth, Single& hitX, Single& hitY,
                   Single& distanceSquared, Single& shade) noexcept {
    return ShadeOfHit(line.terms, x, line.pixelY, depth, hitX, hitY, distanceSquared, shade);
}

void CountUndecidedLanes(int64_t lanes) noexcept {
    // Relaxed order is enough for a bare total that publishes no other data; a zero count skips
    // the shared write.
    if (lanes != 0) undecidedLanes.fetch_add(lanes, std::memory_order_relaxed);
}

int64_t UndecidedLanes() noexcept {
    return undecidedLanes.load(std::memory_order_relaxed);
}

namespace {

void ExactDepths(const RowDepths& row, int r, Single* depth) noexcept {
    const DepthRun& run = row.runs[r];
    for (int x = run.first; x <= run.last; ++x) {
        depth[x - platform::LeftColumn] = ExactDepth(row, run, x);
    }
}

// Only lowers what nearest already holds, so the caller must fill it first.
void ExactNearest(const RowDepths& row, Single* nearest) noexcept {
    for (int r = 0; r < row.count; ++r) {
        const DepthRun& run = row.runs[r];
        for (int x = run.first; x <= run.last; ++x) {
            const Single depth = ExactDepth(row, run, x);
            Single& kept = nearest[x - platform::LeftColumn];
            // Strict, so on equal depths the earlier run's value stays.
            if (depth < kept) kept = depth;
        }
    }
}

int ExactShades(const ShadeLine& line, int first, int last, const Single* nearest, uint8_t* colours,
                uint8_t* hit, StoredShades* stored) noexcept {
    int hits = 0;
    for (int x = first; x <= last; ++x) {
        const int i = x - platform::LeftColumn;
        // Negated so that a NaN depth counts as a miss too; a miss leaves its stored entries
        // untouched.
        if (!(nearest[i] < NoHitDepth)) {
            colours[i] = 0;
            hit[i] = 0;
            continue;
        }
        Single hitX, hitY, distanceSquared, shade;
        colours[i] = ExactShade(line, x, nearest[i], hitX, hitY, distanceSquared, shade);
        hit[i] = 0xFF;
        ++hits;
        if (stored != nullptr) {
            stored->hitX[i] = hitX;
            stored->hitY[i] = hitY;
            stored->distanceSquared[i] = distanceSquared;
            stored->shade[i] = shade;
        }
    }
    return hits;
}

}  // namespace

const LaneKernels ExactLaneKernels = {ExactDepths, ExactNearest, ExactShades};
