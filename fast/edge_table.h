#pragma once

#include <cstdint>

#include "renderer/scene.h"
#include "renderer/spans.h"

// A frame's outline edges, face by face in slot order, with what a row's crossing needs of
// each: the span lists of the row are built from them exactly as BuildSpanList builds them,
// but the 16-bit division becomes a multiplication by the edge's reciprocal.
//
// Why that quotient is exact: the crossing needs trunc(p / d) for 16-bit p and d (|p|, |d| <=
// 2^15, d != 0). The edge keeps inverse = 1/d rounded to double, times (1 + 2^-50), rounded:
// that is 1/d times (1 + e) with 2^-50 − 3·2^-53 < e < 2^-50 + 3·2^-53. So t = p·inverse,
// rounded, is p/d times a factor in (1, 1 + 2^-49): when p/d is a whole number q, |t| lies
// strictly between |q| and |q| + 1 (|q| <= 2^15), and otherwise it moves p/d by less than
// 2^15·2^-49 = 2^-34, while p/d lies at least 1/|d| >= 2^-15 from every whole number. Either way
// t truncates to trunc(p / d).
struct Edge {
    int16_t xa, ya, xb, yb;
    int16_t across;  // xa − xb, 16-bit
    uint8_t flag;    // the monotone flag of the first vertex
    double inverse;  // of ya − yb (16-bit), see above
};

constexpr int MaxEdges = FaceCount * MaxFaceVertices;

struct EdgeTable {
    int32_t first[FaceCount + 2];  // face f's edge of slot i is edges[first[f] + i − 1]
    Edge edges[MaxEdges];
};

void BuildEdgeTable(EdgeTable& table, const Scene& scene, const MonotoneFlags& monotone);

// EdgeCrossing for one tabled edge.
inline bool TabledCrossing(const Edge& edge, int16_t y, int16_t& column) {
    if ((edge.ya < y && y < edge.yb) || (edge.yb < y && y < edge.ya)) {
        const auto p = static_cast<int16_t>(static_cast<int16_t>(y - edge.ya) * edge.across);
        const auto q = static_cast<int16_t>(static_cast<int32_t>(p * edge.inverse));
        column = static_cast<int16_t>(edge.xa + q);
        return true;
    }
    if (y == edge.ya && (edge.flag == 1 || edge.ya == edge.yb)) {
        column = edge.xa;
        return true;
    }
    return false;
}

// Appends the crossing of a tabled edge with row y to a list holding `count` crossings; a full
// list keeps its first SpanCapacity crossings.
inline void AddTabledCrossing(SpanList& list, int16_t& count, const Edge& edge, int16_t y) {
    int16_t column;
    if (!TabledCrossing(edge, y, column) || count >= SpanCapacity) return;
    list.crossings[++count] = column;
}
