#pragma once

#include <cstdint>

#include "renderer/raycast.h"
#include "renderer/scene.h"
#include "renderer/spans.h"

namespace platform {
struct Machine;
}

constexpr int RowWidth = platform::ScreenWidth;
constexpr int RowCount = platform::ScreenHeight;

// The fast renderer gives every pixel the colour of the literal one, face by face and bit by
// bit, but visits only what can matter: rows inside a face's vertical extent, and per face only
// the columns its span list covers. Each pixel's depth uses the same extended-precision
// operations in the same order, with the parts that do not depend on the column formed once.

// Faces with more corners than this have, per row, the list of their edges that reach it.
constexpr int BucketedCorners = 8;
constexpr int MaxBucketedFaces = 4;

// Per frame: each face's extent and the column-free parts of its depth.
struct FrameSetup {
    int16_t minY[FaceCount + 1];
    int16_t maxY[FaceCount + 1];
    // For a many-cornered face, bucket[f] >= 0 and row r (y + 100) of it has the edges
    // edges[b][edgeStart[b][r] .. edgeStart[b][r + 1] - 1], each the slot of its first vertex,
    // in outline order: exactly the edges that can add a crossing on that row.
    int8_t bucket[FaceCount + 1];
    int32_t edgeStart[MaxBucketedFaces][RowCount + 1];
    uint8_t edges[MaxBucketedFaces][MaxFaceVertices * RowCount];
    bool usable[FaceCount + 1];
    Extended planeP[FaceCount + 1];
    Extended slope[FaceCount + 1];   // Q · focalLength
    Extended offset[FaceCount + 1];  // ((P · cameraY + cameraX) + D) · focalLength
};

// The pixels one row writes, left to right.
struct RowPixels {
    int16_t count;
    int16_t columns[RowWidth];  // pixelX, -160..159
    uint8_t colours[RowWidth];
    int32_t coveredTests;  // (pixel, face) pairs whose span covers the pixel
};

// Scratch space of one row's computation; one per thread.
struct RowWorkspace {
    SpanTables spans;
    Single nearestDepth[RowWidth];
    uint8_t nearestFace[RowWidth];
};

void PrepareFrameSetup(FrameSetup& setup, const Scene& scene, const FacePlanes& planes);
// Builds and sorts the span lists of the faces that reach row y and finds each pixel's nearest
// face and colour. Touches nothing shared: rows may be computed on several threads at once.
void ComputeRowPixels(const FrameSetup& setup, const Scene& scene, const MonotoneFlags& monotone,
                      int16_t y, RowWorkspace& workspace, RowPixels& row) noexcept;
// Writes the row's pixels straight into the frame buffer, testing port 60h for Esc pressed
// after each one, as the literal renderer does.
void WriteRowPixels(platform::Machine& machine, int16_t y, const RowPixels& row, int16_t& pixelX);
