/*
 * Lays the edges of all faces end to end in one table, in face and slot order, working out each
 * edge's differences and reciprocal once so that rows need not divide.
 */
#include "fast/edge_table.h"

void BuildEdgeTable(EdgeTable& table, const Scene& scene, const MonotoneFlags& monotone) {
    int32_t next = 0;
    for (int f = 1; f <= FaceCount; ++f) {
        const Face& face = scene.faces[f];
        table.first[f] = next;
        for (int i = 1; i <= face.vertexCount; ++i) {
            const int a = face.vertices[i];
            // The last edge reads slot vertexCount + 1, so that slot must be filled too.
            const int b = face.vertices[i + 1];
            Edge& edge = table.edges[next++];
            edge.xa = scene.screenX[a];
            edge.ya = scene.screenY[a];
            edge.xb = scene.screenX[b];
            edge.yb = scene.screenY[b];
            edge.across = static_cast<int16_t>(edge.xa - edge.xb);
            edge.flag = monotone.flags[f][i];
            const auto divisor = static_cast<int16_t>(edge.ya - edge.yb);
            // A flat edge never divides.
            edge.inverse = divisor == 0 ? 0.0 : 1.0 / divisor * (1 + 0x1p-50);
        }
    }
    // One past the last face: the number of edges in use.
    table.first[FaceCount + 1] = next;
}
