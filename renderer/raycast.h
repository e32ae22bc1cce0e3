#pragma once

#include <cmath>
#include <cstdint>

#include "platform/machine.h"
#include "renderer/pixel_terms.h"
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
// Face f's depth terms in the scene's camera.
inline DepthTerms DepthTermsOf(const Scene& scene, const FacePlanes& planes, int f) {
    const Extended P = Ext(planes.facePlaneP[f]);
    const Extended focal = Ext(scene.focalLength);
    return {P, Ext(planes.facePlaneQ[f]) * focal,
            ((P * Ext(scene.cameraY) + Ext(scene.cameraX)) + Ext(planes.facePlaneD[f])) * focal};
}
// The depth at which the ray of pixel (pX, pY) meets the plane of the terms, seen from a camera
// at depth cameraZ, stored as a single: the one statement of a depth, which every renderer's
// depths are. Returns false when the ray runs parallel to the plane or the depth is no single.
// Inline: it runs for every covered (pixel, face) pair.
inline bool DepthAt(const DepthTerms& terms, const Extended& cameraZ, int pX, int pY,
                    Single& hitZ) {
    const Extended across = terms.planeP * static_cast<Extended>(pY);
    const Extended x = pX;
    const Extended numerator = (x + across) * cameraZ - terms.offset;
    const Extended denominator = (x + terms.slope) + across;
    if (denominator == 0) return false;
    hitZ = Stored(numerator / denominator);
    return std::isfinite(hitZ);
}
// The same for face f of the scene; false too when the face has no usable plane.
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

inline ShadeTerms ShadeTermsOf(const Scene& scene) {
    return {scene.inverseFocal, scene.cameraX, scene.cameraY, scene.cameraZ,
            scene.lightX,       scene.lightY,  scene.lightZ,  scene.lightPower};
}

// The palette index of the hit at depth hitZ on pixel (pX, pY)'s ray, and the values the program
// stores on the way: the one statement of a colour, which every renderer's colours are. A hit
// exactly at the light is as bright as the palette goes, 63. Inline: it runs for every written
// pixel, and a row's colour loop can overlap the work of neighbouring pixels.
inline uint8_t ShadeOfHit(const ShadeTerms& terms, int pX, int pY, Single hitZ, Single& hitX,
                          Single& hitY, Single& distanceSquared, Single& shade) {
    const Extended toHit = Ext(hitZ) - Ext(terms.cameraZ);
    hitX =
        Stored((static_cast<Extended>(pX) * Ext(terms.inverseFocal)) * toHit + Ext(terms.cameraX));
    hitY =
        Stored((static_cast<Extended>(pY) * Ext(terms.inverseFocal)) * toHit + Ext(terms.cameraY));
    distanceSquared = DistanceSquared(hitX, hitY, hitZ, terms.lightX, terms.lightY, terms.lightZ);
    // At the light itself: full brightness.
    shade = distanceSquared == 0 ? 63.0f : Stored(Ext(terms.lightPower) / Ext(distanceSquared));
    if (shade > 63) shade = 63;
    return static_cast<uint8_t>(Low16(Round(Ext(shade))) & 0xFF);
}

inline uint8_t ShadeColour(const Scene& scene, int16_t pX, int16_t pY, Single hitZ) {
    Single hitX, hitY, distanceSquared, shade;
    return ShadeOfHit(ShadeTermsOf(scene), pX, pY, hitZ, hitX, hitY, distanceSquared, shade);
}
