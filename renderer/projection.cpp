#include "renderer/projection.h"

#include "platform/graphics.h"
#include "platform/machine.h"

namespace {

// The quotient of two rounded integers, truncated toward zero and kept to 16 bits. The 64-bit
// division cannot overflow, even for -2147483648 div -1.
int16_t ScreenQuotient(int32_t numerator, int32_t depth) {
    return static_cast<int16_t>(static_cast<int64_t>(numerator) / depth);
}

int16_t PixelX(const Scene& scene, int v) {
    return static_cast<int16_t>(scene.screenX[v] + platform::CentreX);
}
int16_t PixelY(const Scene& scene, int v) {
    return static_cast<int16_t>(scene.screenY[v] + platform::CentreY);
}

}  // namespace

void ProjectVertex(const Scene& scene, Single x, Single y, Single z, int16_t& sx, int16_t& sy) {
    const int32_t depth = Round(Ext(z) - Ext(scene.cameraZ));
    if (depth == 0) {
        sx = 0;
        sy = 0;
        return;
    }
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

void DrawWireFrame(platform::Machine& machine, const Scene& scene) {
    for (int f = 1; f <= FaceCount; ++f) {
        const Face& face = scene.faces[f];
        const int first = face.vertices[1];
        platform::MoveTo(machine, PixelX(scene, first), PixelY(scene, first));
        for (int j = 2; j <= face.vertexCount; ++j) {
            const int corner = face.vertices[j];
            platform::LineTo(machine, PixelX(scene, corner), PixelY(scene, corner));
        }
        platform::LineTo(machine, PixelX(scene, first), PixelY(scene, first));
    }

    platform::SetColor(machine, 63);

    // A 3 x 3 square around the pivot, the first corner of face 1.
    const int pivot = scene.faces[1].vertices[1];
    const int16_t sx = scene.screenX[pivot];
    const int16_t sy = scene.screenY[pivot];
    const int x = sx + platform::CentreX;
    const int y = sy + platform::CentreY;
    platform::Rectangle(machine, static_cast<int16_t>(x - 1), static_cast<int16_t>(y - 1),
                        static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1));
}
