/*
 * Works out depths and shades one pixel at a time in extended arithmetic, rounding to single where
 * a value is stored. ExactDepth and ExactShade each settle one column; the kernels below loop over
 * runs and rows with them and are handed out together as one table. Per-pixel arrays are indexed
 * from platform::LeftColumn. The only state kept between calls is an atomic count of undecided
 * lanes.
 */
#include <atomic>
#include <cmath>

#include "fast/lane_kernels.h"

namespace {

std::atomic<int64_t> undecidedLanes{0};

}  // namespace

Single ExactDepth(const RowDepths& row, const DepthRun& run, int x) {
    const ExactFaceTerms& face = row.faces[run.face];
    const Extended column = x;
    const Extended across = face.planeP * static_cast<Extended>(row.pixelY);
    // The grouping is part of the result: across joins the column first here but last in the
    // denominator, and regrouping either sum could change the stored single.
    const Extended numerator = (column + across) * row.exactCameraZ - face.offset;
    const Extended denominator = (column + face.slope) + across;
    if (denominator == 0) return INFINITY;
    const Single depth = Stored(numerator / denominator);
    // A NaN or an overflow becomes infinity as well, which never passes the nearest test's depth <
    // kept.
    return std::isfinite(depth) ? depth : INFINITY;
}

uint8_t ExactShade(const ShadeLine& line, int x, Single depth, Single& hitX, Single& hitY,
                   Single& distanceSquared, Single& shade) {
    const Extended toHit = Ext(depth) - Ext(line.cameraZ);
    hitX = Stored((static_cast<Extended>(x) * Ext(line.inverseFocal)) * toHit + Ext(line.cameraX));
    hitY = Stored((static_cast<Extended>(line.pixelY) * Ext(line.inverseFocal)) * toHit +
                  Ext(line.cameraY));
    // Taken from the rounded hitX and hitY, not from the extended values before rounding.
    const Extended dx = Ext(hitX) - Ext(line.lightX);
    const Extended dy = Ext(hitY) - Ext(line.lightY);
    const Extended dz = Ext(depth) - Ext(line.lightZ);
    distanceSquared = Stored(dx * dx + dy * dy + dz * dz);
    // At the light itself: as bright as the palette goes.
    shade = distanceSquared == 0 ? 63.0f : Stored(Ext(line.lightPower) / Ext(distanceSquared));
    if (shade > 63) shade = 63;
    return static_cast<uint8_t>(Low16(Round(Ext(shade))) & 0xFF);
}

void CountUndecidedLanes(int64_t lanes) {
    // Relaxed order suffices, since the count guards no other data.
    if (lanes != 0) undecidedLanes.fetch_add(lanes, std::memory_order_relaxed);
}

int64_t UndecidedLanes() {
    return undecidedLanes.load(std::memory_order_relaxed);
}

namespace {

void ExactDepths(const RowDepths& row, int r, Single* depth) {
    const DepthRun& run = row.runs[r];
    for (int x = run.first; x <= run.last; ++x) {
        depth[x - platform::LeftColumn] = ExactDepth(row, run, x);
    }
}

// Lowers the values already in nearest, so the caller must fill it first; on a tie the earlier
// value stays.
void ExactNearest(const RowDepths& row, Single* nearest) {
    for (int r = 0; r < row.count; ++r) {
        const DepthRun& run = row.runs[r];
        for (int x = run.first; x <= run.last; ++x) {
            const Single depth = ExactDepth(row, run, x);
            Single& kept = nearest[x - platform::LeftColumn];
            if (depth < kept) kept = depth;
        }
    }
}

int ExactShades(const ShadeLine& line, int first, int last, const Single* nearest, uint8_t* colours,
                uint8_t* hit, StoredShades* stored) {
    int hits = 0;
    for (int x = first; x <= last; ++x) {
        const int i = x - platform::LeftColumn;
        // Negated so that a NaN counts as a miss.
        if (!(nearest[i] < NoHitDepth)) {
            colours[i] = 0;
            hit[i] = 0;
            continue;
        }
        Single hitX, hitY, distanceSquared, shade;
        colours[i] = ExactShade(line, x, nearest[i], hitX, hitY, distanceSquared, shade);
        hit[i] = 0xFF;
        ++hits;
        // stored may be null, and columns without a hit leave its entries untouched.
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
