#pragma once

#include <cstdint>

#include "platform/screen_geometry.h"
#include "renderer/scene.h"

constexpr int SpanCapacity = 20;

struct SpanList {
    int16_t crossingCount;
    int16_t crossings[SpanCapacity + 1];  // 1-based
};

struct SpanTables {
    SpanList spanLists[FaceCount + 1];
};

struct MonotoneFlags {
    uint8_t flags[FaceCount + 1][MaxFaceVertices + 1];
};

bool IsStrictlyBetween(int16_t a, int16_t b, int16_t c);

// The crossing that the outline edge from (xa, ya) to (xb, yb) adds on row y, if any; `flag` is
// the monotone flag of the edge's first vertex. All arithmetic is 16-bit signed: the product is
// cut to 16 bits and the division truncates toward zero, toward the first vertex.
inline bool EdgeCrossing(int16_t xa, int16_t ya, int16_t xb, int16_t yb, int16_t y, uint8_t flag,
                         int16_t& column) {
    if ((ya < y && y < yb) || (yb < y && y < ya)) {
        // ya != yb, so the 16-bit divisor is never 0; a quotient of 32768 (-32768 div -1)
        // wraps like every other result.
        const auto p =
            static_cast<int16_t>(static_cast<int16_t>(y - ya) * static_cast<int16_t>(xa - xb));
        const auto q = static_cast<int16_t>(p / static_cast<int16_t>(ya - yb));
        column = static_cast<int16_t>(xa + q);
        return true;
    }
    // A vertex the outline passes straight through, or an edge lying on the row.
    if (y == ya && (flag == 1 || ya == yb)) {
        column = xa;
        return true;
    }
    return false;
}

// Appends the crossing of edge i of face f (slot i to slot i + 1) with row y, if it has one, to
// a list holding `count` crossings; a full list keeps its first SpanCapacity crossings.
inline void AddEdgeCrossing(SpanList& list, int16_t& count, const Scene& scene,
                            const MonotoneFlags& monotone, int f, int i, int16_t y) {
    const Face& face = scene.faces[f];
    const int a = face.vertices[i];
    const int b = face.vertices[i + 1];
    int16_t column;
    if (!EdgeCrossing(scene.screenX[a], scene.screenY[a], scene.screenX[b], scene.screenY[b], y,
                      monotone.flags[f][i], column)) {
        return;
    }
    if (count >= SpanCapacity) return;
    ++count;
    list.crossings[count] = column;
}
void MarkMonotoneVertices(MonotoneFlags& monotone, const Scene& scene);
// The crossings of face f's outline with row y, in outline order. Crossings beyond
// SpanCapacity are dropped; the count stays at SpanCapacity.
void BuildSpanList(SpanTables& spans, const MonotoneFlags& monotone, const Scene& scene, int16_t y,
                   int f);
void SwapIntegers(int16_t& a, int16_t& b);
void SortSpanList(SpanTables& spans, int f);
bool InsideSpan(const SpanTables& spans, int16_t x, int f);
// Calls visit(first, last) for each run of on-screen columns (-160..159) that InsideSpan reports
// covered by the list, left to right. InsideSpan answers by the first crossing k whose
// threshold w_k = crossing_k - 1 (16-bit) exceeds the column; that k is also the first whose
// running maximum of thresholds exceeds it, so each new running maximum M_k starts the columns
// M_(k-1) .. M_k - 1 answered by k, covered when k is even. This holds for any list, sorted or
// not.
// The same for crossings[1..count] of any array.
template <typename Visit>
void ForEachCoveredRun(const int16_t* crossings, int count, Visit visit) {
    int previous = -(1 << 30);  // M_0: no threshold yet
    for (int k = 1; k <= count; ++k) {
        const int threshold = static_cast<int16_t>(crossings[k] - 1);
        if (threshold <= previous) continue;
        if (k % 2 == 0) {
            const int first = previous < platform::LeftColumn ? platform::LeftColumn : previous;
            const int last =
                threshold - 1 > platform::RightColumn ? platform::RightColumn : threshold - 1;
            if (first <= last) visit(first, last);
        }
        previous = threshold;
    }
}
template <typename Visit>
void ForEachCoveredRun(const SpanList& list, Visit visit) {
    ForEachCoveredRun(list.crossings, list.crossingCount, visit);
}
void BuildRowSpans(SpanTables& spans, const MonotoneFlags& monotone, const Scene& scene, int16_t y);
