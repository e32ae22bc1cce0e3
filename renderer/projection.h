#pragma once

#include <cstdint>

#include "platform/screen_geometry.h"
#include "renderer/scene.h"

namespace platform {
struct Machine;
}

// The point's screen position relative to the centre. A point whose rounded depth is 0 (in the
// eye's own plane) cannot be projected and is put at the centre, (0, 0).
void ProjectVertex(const Scene& scene, Single x, Single y, Single z, int16_t& sx, int16_t& sy);
void ProjectVertices(Scene& scene);
// The outline of every face, then the 3 x 3 marker around the pivot.
void DrawWireFrame(platform::Machine& machine, const Scene& scene);
// The two parts of the wire frame, in the current colour, then in colour 63.
void DrawFaceOutlines(platform::Machine& machine, const Scene& scene);
void DrawPivotMarker(platform::Machine& machine, const Scene& scene);

// The outlines as a pen's MoveTo and LineTo calls, face by face: a move to the first corner, a
// line to each other corner in turn and one back to the first.
template <typename Pen>
void TraceFaceOutlines(const Scene& scene, Pen& pen) {
    const auto pixelX = [&scene](int v) {
        return static_cast<int16_t>(scene.screenX[v] + platform::CentreX);
    };
    const auto pixelY = [&scene](int v) {
        return static_cast<int16_t>(scene.screenY[v] + platform::CentreY);
    };
    for (int f = 1; f <= FaceCount; ++f) {
        const Face& face = scene.faces[f];
        const int first = face.vertices[1];
        pen.MoveTo(pixelX(first), pixelY(first));
        for (int j = 2; j <= face.vertexCount; ++j) {
            const int corner = face.vertices[j];
            pen.LineTo(pixelX(corner), pixelY(corner));
        }
        pen.LineTo(pixelX(first), pixelY(first));
    }
}
