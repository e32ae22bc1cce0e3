/*
 * Turns the solid's vertices into screen positions relative to the centre, and draws the wire
 * frame from them. The drawing routines read the stored screenX and screenY, so these must be
 * filled in for the current vertices first.
 */
#include "renderer/projection.h"

#include "platform/graphics.h"
#include "platform/machine.h"

namespace {

// The quotient of two rounded integers, truncated toward zero and kept to 16 bits. The 64-bit
// division cannot overflow, even for -2147483648 div -1.
int16_t ScreenQuotient(int32_t numerator, int32_t depth) {
    return static_cast<int16_t>(static_cast<int64_t>(numerator) / depth);
}

}  // namespace

void ProjectVertex(const Scene& scene, Single x, Single y, Single z, int16_t& sx, int16_t& sy) {
    // The depth is rounded before the test, so a point 0.3 from the eye's plane also counts as
    // depth 0 and never reaches the division.
    const int32_t depth = Round(Ext(z) - Ext(scene.cameraZ));
    if (depth == 0) {
        sx = 0;
        sy = 0;
        return;
    }
    // Numerator and depth are rounded separately, then divided as integers. An offset of 10 with
    // focal length 200 and depth 30 gives 2000 / 30 = 66, and an offset of -10 gives -66.
    const int32_t nx = Round((Ext(x) - Ext(scene.cameraX)) * Ext(scene.focalLength));
    sx = ScreenQuotient(nx, depth);
    const int32_t ny = Round((Ext(y) - Ext(scene.cameraY)) * Ext(scene.focalLength));
    sy = ScreenQuotient(ny, depth);
}

void ProjectVertices(Scene& scene) {
    for (int i = 1; i <= VertexCount; ++i) {
        ProjectVertex(scene, scene.vertexX[i], scene.vertexY[i], scene.vertexZ[i], scene.screenX[i],
                      scene.screenY[i]);
    }
}

namespace {

struct KernelPen {
    platform::Machine& machine;
    void MoveTo(int16_t x, int16_t y) { platform::MoveTo(machine, x, y); }
    void LineTo(int16_t x, int16_t y) { platform::LineTo(machine, x, y); }
};

}  // namespace

void DrawWireFrame(platform::Machine& machine, const Scene& scene) {
    DrawFaceOutlines(machine, scene);
    DrawPivotMarker(machine, scene);
}

void DrawFaceOutlines(platform::Machine& machine, const Scene& scene) {
    KernelPen pen{machine};
    TraceFaceOutlines(scene, pen);
}

void DrawPivotMarker(platform::Machine& machine, const Scene& scene) {
    platform::SetColor(machine, 63);

    // A 3 x 3 square around the pivot, the first corner of face 1.
    const int pivot = scene.faces[1].vertices[1];
    const int16_t sx = scene.screenX[pivot];
    const int16_t sy = scene.screenY[pivot];
    const int x = sx + platform::CentreX;
    const int y = sy + platform::CentreY;
    // A pivot at (0, 0) gives the corners (159, 99) and (161, 101).
    platform::Rectangle(machine, static_cast<int16_t>(x - 1), static_cast<int16_t>(y - 1),
                        static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1));
}
