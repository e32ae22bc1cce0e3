#pragma once

#include <cstdint>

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
