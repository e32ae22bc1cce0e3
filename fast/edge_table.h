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

// EdgeCrossing for one tabled edge, without branches, since which edges cross a row follows the
// outline's shape, which the processor cannot foresee: whether it crosses row y, and where.
inline bool TabledCrossing(const Edge& edge, int16_t y, int16_t& column) {
    const int fromA = y - edge.ya, fromB = y - edge.yb;
    // Strictly between the ends: the row lies on opposite sides of them.
    const bool between = static_cast<int64_t>(fromA) * fromB < 0;
    const bool atVertex = fromA == 0 && (edge.flag == 1 || edge.ya == edge.yb);
    // |p| <= 2^15 and |inverse| <= 1 + 2^-49: the product fits 32 bits whatever the row.
    const auto p = static_cast<int16_t>(static_cast<int16_t>(fromA) * edge.across);
    const auto q = static_cast<int16_t>(static_cast<int32_t>(p * edge.inverse));
    // Masks rather than choices, or the compiler brings the branch back.
    const int along = -static_cast<int>(between);
    column = static_cast<int16_t>(edge.xa + (q & along));
    return static_cast<int>(between) | static_cast<int>(atVertex);
}

// Writes the crossing of a tabled edge with row y, if it has one, as crossings[count + 1] and
// counts it. crossings[count + 1] is written either way.
inline void AppendTabledCrossing(int16_t* crossings, int& count, const Edge& edge, int16_t y) {
    count += TabledCrossing(edge, y, crossings[count + 1]) ? 1 : 0;
}
