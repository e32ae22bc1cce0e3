#include "fast/row_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "platform/scan_codes.h"

namespace {

using platform::BottomRow;
using platform::LeftColumn;
using platform::RightColumn;
using platform::TopRow;

// Sorts face f's edges into the rows they reach, from the lower end to the upper, both included.
void BucketEdges(FrameSetup& setup, const Scene& scene, int f, int b) {
    const Face& face = scene.faces[f];
    auto forEachEdge = [&](auto visit) {
        for (int i = 1; i <= face.vertexCount; ++i) {
            const int16_t ya = scene.screenY[face.vertices[i]];
            const int16_t yb = scene.screenY[face.vertices[i + 1]];
            const int low = std::max<int>(std::min(ya, yb), TopRow);
            const int high = std::min<int>(std::max(ya, yb), BottomRow);
            for (int y = low; y <= high; ++y) visit(y - TopRow, i);
        }
    };
    int32_t* start = setup.edgeStart[b];
    std::fill(start, start + RowCount + 1, 0);
    forEachEdge([start](int row, int) { ++start[row + 1]; });
    for (int row = 0; row < RowCount; ++row) start[row + 1] += start[row];
    int32_t next[RowCount];
    std::copy(start, start + RowCount, next);
    uint8_t* edges = setup.edges[b];
    forEachEdge([edges, &next](int row, int i) { edges[next[row]++] = static_cast<uint8_t>(i); });
}

// BuildSpanList for a many-cornered face, from the edges that reach the row only.
void BuildBucketedSpanList(const FrameSetup& setup, const Scene& scene,
                           const MonotoneFlags& monotone, int16_t y, int f, SpanList& list) {
    const int b = setup.bucket[f];
    const int row = y - TopRow;
    int16_t count = 0;
    for (int32_t e = setup.edgeStart[b][row]; e < setup.edgeStart[b][row + 1]; ++e) {
        AddEdgeCrossing(list, count, scene, monotone, f, setup.edges[b][e], y);
    }
    list.crossingCount = count;
}

}  // namespace

void PrepareFrameSetup(FrameSetup& setup, const Scene& scene, const FacePlanes& planes) {
    int buckets = 0;
    for (int f = 1; f <= FaceCount; ++f) {
        setup.bucket[f] = -1;
        if (scene.faces[f].vertexCount > BucketedCorners && buckets < MaxBucketedFaces) {
            setup.bucket[f] = static_cast<int8_t>(buckets);
            BucketEdges(setup, scene, f, buckets++);
        }
        const Face& face = scene.faces[f];
        int16_t low = scene.screenY[face.vertices[1]];
        int16_t high = low;
        for (int k = 2; k <= face.vertexCount; ++k) {
            const int16_t y = scene.screenY[face.vertices[k]];
            if (y < low) low = y;
            if (y > high) high = y;
        }
        setup.minY[f] = low;
        setup.maxY[f] = high;
        setup.usable[f] = planes.usable[f];
        const Extended P = Ext(planes.facePlaneP[f]);
        setup.planeP[f] = P;
        setup.slope[f] = Ext(planes.facePlaneQ[f]) * Ext(scene.focalLength);
        setup.offset[f] =
            ((P * Ext(scene.cameraY) + Ext(scene.cameraX)) + Ext(planes.facePlaneD[f])) *
            Ext(scene.focalLength);
    }
}

void ComputeRowPixels(const FrameSetup& setup, const Scene& scene, const MonotoneFlags& monotone,
                      int16_t y, RowWorkspace& workspace, RowPixels& row) noexcept {
    for (int i = 0; i < RowWidth; ++i) {
        workspace.nearestDepth[i] = NoDepth;
        workspace.nearestFace[i] = 0;
    }
    int32_t coveredTests = 0;
    const Extended rowY = y;
    const Extended cameraZ = Ext(scene.cameraZ);
    for (int f = 1; f <= FaceCount; ++f) {
        // Outside its vertical extent a face's outline never meets the row: its list is empty.
        if (y < setup.minY[f] || y > setup.maxY[f]) continue;
        if (setup.bucket[f] >= 0) {
            BuildBucketedSpanList(setup, scene, monotone, y, f, workspace.spans.spanLists[f]);
        } else {
            BuildSpanList(workspace.spans, monotone, scene, y, f);
        }
        SortSpanList(workspace.spans, f);
        const SpanList& list = workspace.spans.spanLists[f];
        if (list.crossingCount == 0) continue;
        const bool usable = setup.usable[f];
        const Extended across = setup.planeP[f] * rowY;  // P · pY
        const Extended slope = setup.slope[f];
        const Extended offset = setup.offset[f];
        const auto face = static_cast<uint8_t>(f);
        ForEachCoveredRun(list, [&](int first, int last) {
            coveredTests += last - first + 1;
            if (!usable) return;
            for (int column = first; column <= last; ++column) {
                const Extended x = column;
                const Extended numerator = (x + across) * cameraZ - offset;
                const Extended denominator = (x + slope) + across;
                if (denominator == 0) continue;
                const Single hitZ = Stored(numerator / denominator);
                if (!std::isfinite(hitZ)) continue;
                const int i = column - LeftColumn;
                if (hitZ < workspace.nearestDepth[i]) {  // on equal depths the lower face stays
                    workspace.nearestDepth[i] = hitZ;
                    workspace.nearestFace[i] = face;
                }
            }
        });
    }
    int16_t count = 0;
    for (int i = 0; i < RowWidth; ++i) {
        row.columns[count] = static_cast<int16_t>(i + LeftColumn);
        count += workspace.nearestFace[i] != 0 ? 1 : 0;
    }
    for (int n = 0; n < count; ++n) {
        const int16_t column = row.columns[n];
        row.colours[n] = ShadeColour(scene, column, y, workspace.nearestDepth[column - LeftColumn]);
    }
    row.count = count;
    row.coveredTests = coveredTests;
}

void WriteRowPixels(platform::Machine& machine, int16_t y, const RowPixels& row, int16_t& pixelX) {
    for (int n = 0; n < row.count; ++n) {
        pixelX = row.columns[n];
        PlotPixel(machine, static_cast<int16_t>(pixelX + platform::CentreX),
                  static_cast<int16_t>(y + platform::CentreY), row.colours[n]);
        platform::Announce(machine, platform::Moment::PixelWritten);
        if (platform::ReadPort60(machine.keyboard) == platform::ScanEsc) {
            throw platform::ProgramExit{platform::ExitOk};
        }
    }
    pixelX = RightColumn + 1;
}
