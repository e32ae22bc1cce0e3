#include "renderer/turns.h"

// Each call copies vertex 1's current coordinates as the centre. Vertex 1 comes first and,
// turned about itself, stays exactly in place, so every vertex turns about the same point.

void TurnToStart(const AngleTables& tables, Single& x, Single& y, Single& z, const Single& pivotX,
                 const Single& pivotY, const Single& pivotZ) {
    RotateAboutY(tables, x, z, pivotX, pivotZ, 10);
    RotateAboutX(tables, y, z, pivotY, pivotZ, 31);
    RotateAboutZ(tables, x, y, pivotX, pivotY, 3);
}

void StartingOrientation(Scene& scene, const AngleTables& tables) {
    for (int i = 1; i <= VertexCount; ++i) {
        TurnToStart(tables, scene.vertexX[i], scene.vertexY[i], scene.vertexZ[i],
                    scene.vertexX[Pivot], scene.vertexY[Pivot], scene.vertexZ[Pivot]);
    }
}

void TurnSolid(Scene& scene, const AngleTables& tables) {
    for (int i = 1; i <= VertexCount; ++i) {
        RotateAboutX(tables, scene.vertexY[i], scene.vertexZ[i], scene.vertexY[Pivot],
                     scene.vertexZ[Pivot], 13);
        RotateAboutZ(tables, scene.vertexX[i], scene.vertexY[i], scene.vertexX[Pivot],
                     scene.vertexY[Pivot], 3);
    }
}
