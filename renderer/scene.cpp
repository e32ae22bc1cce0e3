#include "renderer/scene.h"

#include <algorithm>
#include <iterator>

void SetSceneConstants(Scene& scene) {
    scene.cameraX = 0;
    scene.cameraY = -50;
    scene.cameraZ = 350;
    scene.focalLength = 220;
    scene.inverseFocal = Stored(Extended(1) / Ext(scene.focalLength));
    scene.lightX = scene.cameraX;
    scene.lightY = scene.cameraY;
    scene.lightZ = scene.cameraZ;
    scene.lightPower = 200000;
}

namespace {

constexpr Single UpperRingY = -50;
constexpr Single LowerRingY = -10;
constexpr Extended AxisZ = 500;  // the band stands around the line x = 0, z = 500

void SetFace(Face& face, int vertexCount) {
    face = Face{};
    face.vertexCount = static_cast<uint8_t>(vertexCount);
}

}  // namespace

void BuildMesh(Scene& scene, const AngleTables& tables) {
    BuildRing(scene, tables, 1, SideFaceCount);
    BuildFaces(scene);
}

void RingPosition(const AngleTables& tables, int i, Single& x, Single& z) {
    // The radius waves with the sine of 36 * i / 122 radians, so the wave does not join up
    // where the ring closes.
    const Extended radius = Extended(50) + Extended(20) * Sine(Extended(36 * i) / Extended(122));
    const int angle = Round(Extended(360 * i) / Extended(122));
    x = Stored(radius * Ext(tables.cosTable[angle]));
    z = Stored(radius * Ext(tables.sinTable[angle]) + AxisZ);
}

Single RingY(int vertex) {
    return vertex % 2 == 1 ? UpperRingY : LowerRingY;
}

void BuildRing(Scene& scene, const AngleTables& tables, int first, int last) {
    for (int i = first; i <= last; ++i) {
        Single x, z;
        RingPosition(tables, i, x, z);
        scene.vertexX[2 * i - 1] = x;
        scene.vertexY[2 * i - 1] = RingY(2 * i - 1);
        scene.vertexZ[2 * i - 1] = z;
        scene.vertexX[2 * i] = x;
        scene.vertexY[2 * i] = RingY(2 * i);
        scene.vertexZ[2 * i] = z;
    }
}

void BuildFaces(Scene& scene) {
    // Side faces: upper and lower vertex of one ring position, then lower and upper of the next.
    for (int i = 1; i < SideFaceCount; ++i) {
        Face& face = scene.faces[i];
        SetFace(face, 4);
        face.vertices[1] = static_cast<uint8_t>(2 * i - 1);
        face.vertices[2] = static_cast<uint8_t>(2 * i);
        face.vertices[3] = static_cast<uint8_t>(2 * i + 2);
        face.vertices[4] = static_cast<uint8_t>(2 * i + 1);
    }
    Face& closing = scene.faces[SideFaceCount];  // ring position 1 follows ring position 122
    SetFace(closing, 4);
    closing.vertices[1] = 2 * SideFaceCount - 1;
    closing.vertices[2] = 2 * SideFaceCount;
    closing.vertices[3] = 2;
    closing.vertices[4] = 1;

    // Caps: the top runs the upper ring forwards, the bottom the lower ring backwards.
    Face& top = scene.faces[SideFaceCount + 1];
    Face& bottom = scene.faces[SideFaceCount + 2];
    SetFace(top, SideFaceCount);
    SetFace(bottom, SideFaceCount);
    for (int k = 1; k <= SideFaceCount; ++k) {
        top.vertices[k] = static_cast<uint8_t>(2 * k - 1);
        bottom.vertices[k] = static_cast<uint8_t>(2 * (SideFaceCount + 1 - k));
    }

    // The slot after the last corner repeats the first, so every edge is two neighbouring slots.
    for (int f = 1; f <= FaceCount; ++f) {
        Face& face = scene.faces[f];
        face.vertices[face.vertexCount + 1] = face.vertices[1];
    }
}

void TakeScreenPositions(Scene& scene, const Scene& from) {
    std::copy(std::begin(from.screenX), std::end(from.screenX), scene.screenX);
    std::copy(std::begin(from.screenY), std::end(from.screenY), scene.screenY);
}

void TakeVertices(Scene& scene, const Scene& from) {
    std::copy(std::begin(from.vertexX), std::end(from.vertexX), scene.vertexX);
    std::copy(std::begin(from.vertexY), std::end(from.vertexY), scene.vertexY);
    std::copy(std::begin(from.vertexZ), std::end(from.vertexZ), scene.vertexZ);
}

void TakeMesh(Scene& scene, const Scene& from) {
    // Element 0 of each table is never written.
    std::copy(from.vertexX + 1, std::end(from.vertexX), scene.vertexX + 1);
    std::copy(from.vertexY + 1, std::end(from.vertexY), scene.vertexY + 1);
    std::copy(from.vertexZ + 1, std::end(from.vertexZ), scene.vertexZ + 1);
    std::copy(from.faces + 1, std::end(from.faces), scene.faces + 1);
}
