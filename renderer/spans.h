#pragma once

#include <cstdint>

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
void BuildRowSpans(SpanTables& spans, const MonotoneFlags& monotone, const Scene& scene, int16_t y);
