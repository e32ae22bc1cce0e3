#pragma once

#include <bit>
#include <cstdint>
#include <memory>

#include "fixtures/open_screen.h"
#include "platform/machine.h"
#include "renderer/scene.h"
#include "support/angles.h"

namespace fixtures {

inline uint32_t Bits(Single value) {
    return std::bit_cast<uint32_t>(value);
}

// A zeroed scene (the tables are too large for the stack), with the constants set.
inline std::unique_ptr<Scene> EmptyScene() {
    auto scene = std::make_unique<Scene>();
    SetSceneConstants(*scene);
    return scene;
}

inline const AngleTables& Tables() {
    static const AngleTables tables = [] {
        AngleTables built{};
        BuildAngleTables(built);
        return built;
    }();
    return tables;
}

inline std::unique_ptr<Scene> CrownScene() {
    auto scene = EmptyScene();
    BuildMesh(*scene, Tables());
    return scene;
}

// Face f becomes the outline through the given screen points; its corners are vertices
// first, first + 1, ..., and the slot after the last repeats the first.
template <int N>
void SetOutline(Scene& scene, int f, int first, const int16_t (&points)[N][2]) {
    Face& face = scene.faces[f];
    face = Face{};
    face.vertexCount = N;
    for (int k = 1; k <= N; ++k) {
        const int v = first + k - 1;
        face.vertices[k] = static_cast<uint8_t>(v);
        scene.screenX[v] = points[k - 1][0];
        scene.screenY[v] = points[k - 1][1];
    }
    face.vertices[N + 1] = face.vertices[1];
}

inline uint8_t PixelAt(const platform::Machine& machine, int x, int y) {
    return machine.frameBuffer.Get(static_cast<uint16_t>(y * 320 + x));
}

}  // namespace fixtures
