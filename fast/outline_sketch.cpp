#include "fast/outline_sketch.h"

#include <algorithm>
#include <cstdint>

#include "platform/screen_geometry.h"

namespace {

// The edges traced so far, by their lower corner (any number a face may name): at most a few
// meet at a corner of the solid; an edge that finds no room is simply traced again.
constexpr int Corners = 256;
constexpr int EdgesPerCorner = 6;

struct TracedEdges {
    uint8_t count[Corners] = {};
    uint8_t upper[Corners][EdgesPerCorner];
    uint32_t pixels[Corners][EdgesPerCorner];

    const uint32_t* Find(int a, int b) const {
        const int low = std::min(a, b), high = std::max(a, b);
        for (int k = 0; k < count[low]; ++k) {
            if (upper[low][k] == high) return &pixels[low][k];
        }
        return nullptr;
    }
    void Note(int a, int b, uint64_t written) {
        const int low = std::min(a, b), high = std::max(a, b);
        if (count[low] == EdgesPerCorner) return;
        upper[low][count[low]] = static_cast<uint8_t>(high);
        pixels[low][count[low]++] = static_cast<uint32_t>(written);
    }
};

}  // namespace

void SketchFaceOutlines(const Scene& scene, platform::LineSketch& sketch) {
    TracedEdges traced;
    const auto pixelX = [&scene](int v) {
        return static_cast<int16_t>(scene.screenX[v] + platform::CentreX);
    };
    const auto pixelY = [&scene](int v) {
        return static_cast<int16_t>(scene.screenY[v] + platform::CentreY);
    };
    const auto line = [&](int from, int to) {
        if (const uint32_t* pixels = traced.Find(from, to)) {
            platform::SketchRepeatedLineTo(sketch, pixelX(to), pixelY(to), *pixels);
        } else {
            traced.Note(from, to, platform::SketchLineTo(sketch, pixelX(to), pixelY(to)));
        }
    };
    // The calls of TraceFaceOutlines: a move to the first corner, a line to each other corner in
    // turn and one back to the first.
    for (int f = 1; f <= FaceCount; ++f) {
        const Face& face = scene.faces[f];
        const int first = face.vertices[1];
        platform::SketchMoveTo(sketch, pixelX(first), pixelY(first));
        int from = first;
        for (int j = 2; j <= face.vertexCount; ++j) {
            line(from, face.vertices[j]);
            from = face.vertices[j];
        }
        line(from, first);
    }
}
