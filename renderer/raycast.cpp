/*
 * Finds the nearest face behind each pixel of a row and writes its shade to the frame buffer.
 * PrepareFacePlanes must run after the vertices change and before casting, and the span lists must
 * already hold row y.
 */
#include "renderer/raycast.h"

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "platform/scan_codes.h"

void PrepareFacePlanes(FacePlanes& planes, const Scene& scene) {
    for (int f = 1; f <= FaceCount; ++f) {
        const Face& face = scene.faces[f];
        const int a = face.vertices[1];
        const int b = face.vertices[2];
        const int c = face.vertices[3];
        // Only the first three corners set the plane. The flag guards the coefficients: FaceDepth
        // does not read them when it is false.
        planes.usable[f] = PlaneFromPoints(
            scene.vertexX[a], scene.vertexY[a], scene.vertexZ[a], scene.vertexX[b],
            scene.vertexY[b], scene.vertexZ[b], scene.vertexX[c], scene.vertexY[c],
            scene.vertexZ[c], planes.facePlaneP[f], planes.facePlaneQ[f], planes.facePlaneD[f]);
    }
}

bool FaceDepth(const Scene& scene, const FacePlanes& planes, int f, int16_t pX, int16_t pY,
               Single& hitZ) {
    if (!planes.usable[f]) return false;
    return DepthAt(DepthTermsOf(scene, planes, f), Ext(scene.cameraZ), pX, pY, hitZ);
}

int CastRowPixels(platform::Machine& machine, const Scene& scene, const FacePlanes& planes,
                  const SpanTables& spans, int16_t y, int16_t& pixelX) {
    int written = 0;
    // pixelX is the caller's variable: it ends at 160 after a full row, or stays on the last
    // written column when Esc throws.
    for (pixelX = platform::LeftColumn; pixelX <= platform::RightColumn; ++pixelX) {
        Single nearestDepth = NoDepth;
        int nearestFace = 0;
        for (int f = 1; f <= FaceCount; ++f) {
            if (spans.spanLists[f].crossingCount == 0) continue;
            if (!InsideSpan(spans, pixelX, f)) continue;
            Single hitZ = NoDepth;
            if (!FaceDepth(scene, planes, f, pixelX, y, hitZ)) continue;
            // The smallest signed value wins, so a negative depth beats a positive one, and a
            // depth of 1e10 or more is no hit.
            if (hitZ < nearestDepth) {  // strictly: on equal depths the lower face stays
                nearestDepth = hitZ;
                nearestFace = f;
            }
        }
        // A pixel without a hit keeps what was drawn there and skips the Esc test.
        if (nearestFace == 0) continue;

        const uint8_t colour = ShadeColour(scene, pixelX, y, nearestDepth);
        PlotPixel(machine, static_cast<int16_t>(pixelX + platform::CentreX),
                  static_cast<int16_t>(y + platform::CentreY), colour);
        ++written;
        platform::Announce(machine, platform::Moment::PixelWritten);
        if (platform::ReadPort60(machine.keyboard) == platform::ScanEsc) {
            throw platform::ProgramExit{platform::ExitOk};
        }
    }
    return written;
}
