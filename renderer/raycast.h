#pragma once

#include <cstdint>

#include "platform/machine.h"
#include "renderer/scene.h"
#include "renderer/spans.h"

struct FacePlanes {
    Single facePlaneP[FaceCount + 1];
    Single facePlaneQ[FaceCount + 1];
    Single facePlaneD[FaceCount + 1];
    // False when the face's first three corners give no plane of the form x + P·y + Q·z + D = 0;
    // such a face is never hit.
    bool usable[FaceCount + 1];
};

constexpr Single NoDepth = 10000000000.0f;  // 1e10, where every pixel's search starts

void PrepareFacePlanes(FacePlanes& planes, const Scene& scene);
// Writes the frame buffer directly at offset y * 320 + x, formed in 16 bits as the sum of two
// shifts; it wraps within the segment.
inline void PlotPixel(platform::Machine& machine, int16_t x, int16_t y, uint8_t colour) {
    const auto offset = static_cast<uint16_t>(y * 64 + y * 256 + x);
    machine.frameBuffer.Set(offset, colour);
}
// The depth at which the ray of pixel (pX, pY) meets face f's plane, stored as a single. Returns
// false when the face cannot be hit there (no usable plane, or the ray runs parallel to it).
bool FaceDepth(const Scene& scene, const FacePlanes& planes, int f, int16_t pX, int16_t pY,
               Single& hitZ);
// Casts the pixels of row y, columns -160..159 (stepping pixelX), writing each hit pixel and then
// testing port 60h for Esc pressed, which ends the program. Returns how many pixels it wrote.
int CastRowPixels(platform::Machine& machine, const Scene& scene, const FacePlanes& planes,
                  const SpanTables& spans, int16_t y, int16_t& pixelX);

// (x1 - x2)² + (y1 - y2)² + (z1 - z2)², summed in this order in extended precision.
inline Single DistanceSquared(Single x1, Single y1, Single z1, Single x2, Single y2, Single z2) {
    const Extended dx = Ext(x1) - Ext(x2);
    const Extended dy = Ext(y1) - Ext(y2);
    const Extended dz = Ext(z1) - Ext(z2);
    return Stored(dx * dx + dy * dy + dz * dz);
}

// The palette index of the hit at depth hitZ on pixel (pX, pY)'s ray. A hit exactly at the light
// is as bright as the palette goes, 63. Inline: it runs for every written pixel, and a row's
// colour loop can overlap the work of neighbouring pixels.
inline uint8_t ShadeColour(const Scene& scene, int16_t pX, int16_t pY, Single hitZ) {
    const Extended toHit = Ext(hitZ) - Ext(scene.cameraZ);
    const Single hitX =
        Stored((static_cast<Extended>(pX) * Ext(scene.inverseFocal)) * toHit + Ext(scene.cameraX));
    const Single hitY =
        Stored((static_cast<Extended>(pY) * Ext(scene.inverseFocal)) * toHit + Ext(scene.cameraY));
    const Single hitDistanceSquared =
        DistanceSquared(hitX, hitY, hitZ, scene.lightX, scene.lightY, scene.lightZ);
    if (hitDistanceSquared == 0) return 63;  // at the light itself: full brightness
    Single shade = Stored(Ext(scene.lightPower) / Ext(hitDistanceSquared));
    if (shade > 63) shade = 63;
    const int16_t pixelColour = Low16(Round(Ext(shade)));
    return static_cast<uint8_t>(pixelColour & 0xFF);
}
