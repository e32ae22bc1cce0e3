#pragma once

#include <cstdint>

#include "support/angles.h"
#include "support/reals.h"

constexpr int VertexCount = 244;
constexpr int SideFaceCount = 122;
constexpr int FaceCount = 124;
constexpr int MaxFaceVertices = 124;
constexpr int FrameCount = 25;
constexpr int Pivot = 1;  // vertex 1, the centre of every turn

// Tables are 1-based like the vertex and face numbers; element 0 is never used.
struct Face {
    uint8_t vertexCount;
    // Slots 1..vertexCount: the corners in outline order; slot vertexCount + 1 repeats slot 1.
    uint8_t vertices[MaxFaceVertices + 1];
};

struct Scene {
    Single vertexX[VertexCount + 1];
    Single vertexY[VertexCount + 1];
    Single vertexZ[VertexCount + 1];
    int16_t screenX[VertexCount + 1];
    int16_t screenY[VertexCount + 1];
    Face faces[FaceCount + 1];

    Single cameraX, cameraY, cameraZ;
    Single focalLength;
    Single inverseFocal;
    Single lightX, lightY, lightZ;
    Single lightPower;
};

// The eye, the projection scale and the light.
void SetSceneConstants(Scene& scene);
// Copies of parts of a scene worked out elsewhere: the screen positions, and the vertices.
void TakeScreenPositions(Scene& scene, const Scene& from);
void TakeVertices(Scene& scene, const Scene& from);
// What BuildMesh makes (every vertex and face), from a scene that holds the same mesh.
void TakeMesh(Scene& scene, const Scene& from);
// The crown: two rings of 122 vertices, 122 side faces and the two caps.
void BuildMesh(Scene& scene, const AngleTables& tables);
// The same in parts that may be made apart: the vertices of ring positions first..last (of
// 1..122; position i holds vertices 2i − 1 above and 2i below), and the faces.
void BuildRing(Scene& scene, const AngleTables& tables, int first, int last);
void BuildFaces(Scene& scene);
// Ring position i's x and z, and the height of a ring vertex.
void RingPosition(const AngleTables& tables, int i, Single& x, Single& z);
Single RingY(int vertex);
