#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "fixtures.h"
#include "renderer/projection.h"
#include "renderer/raycast.h"
#include "renderer/spans.h"
#include "renderer/turns.h"

namespace {

using fixtures::Bits;

// The geometry of all 25 frames, as the frame loop produces it: the starting orientation, then
// per frame the projection and the face planes, then the turn.
struct RunFigures {
    int minX = 1 << 30, maxX = -(1 << 30), minY = 1 << 30, maxY = -(1 << 30);
    int minDepth = 1 << 30;
    double maxP = 0, maxQ = 0, maxD = 0;
    double minHeightStep = 1e30;
    bool allUsable = true;
    int maxSideCrossings = 0, maxCapCrossings = 0;
    bool pivotKept = true;
    uint64_t meshPrint = 0, finalPrint = 0, planePrint = 0;
};

// FNV-1a over the bit patterns of singles.
void Mix(uint64_t& print, Single value) {
    if (print == 0) print = 14695981039346656037ull;
    for (int shift = 0; shift < 32; shift += 8) {
        print ^= (Bits(value) >> shift) & 0xFF;
        print *= 1099511628211ull;
    }
}

uint64_t VertexPrint(const Scene& scene) {
    uint64_t print = 0;
    for (int i = 1; i <= VertexCount; ++i) {
        Mix(print, scene.vertexX[i]);
        Mix(print, scene.vertexY[i]);
        Mix(print, scene.vertexZ[i]);
    }
    return print;
}

RunFigures RunAllFrames() {
    RunFigures run;
    const auto scene = fixtures::CrownScene();
    auto planes = std::make_unique<FacePlanes>();
    auto monotone = std::make_unique<MonotoneFlags>();
    auto spans = std::make_unique<SpanTables>();
    const AngleTables& tables = fixtures::Tables();
    const Single pivot[3] = {scene->vertexX[1], scene->vertexY[1], scene->vertexZ[1]};
    auto checkPivot = [&] {
        run.pivotKept = run.pivotKept && Bits(scene->vertexX[1]) == Bits(pivot[0]) &&
                        Bits(scene->vertexY[1]) == Bits(pivot[1]) &&
                        Bits(scene->vertexZ[1]) == Bits(pivot[2]);
    };

    run.meshPrint = VertexPrint(*scene);
    StartingOrientation(*scene, tables);
    checkPivot();
    for (int frame = 1; frame <= FrameCount; ++frame) {
        ProjectVertices(*scene);
        for (int i = 1; i <= VertexCount; ++i) {
            run.minX = std::min<int>(run.minX, scene->screenX[i]);
            run.maxX = std::max<int>(run.maxX, scene->screenX[i]);
            run.minY = std::min<int>(run.minY, scene->screenY[i]);
            run.maxY = std::max<int>(run.maxY, scene->screenY[i]);
            run.minDepth = std::min(run.minDepth, Round(Ext(scene->vertexZ[i]) - Extended(350)));
        }
        PrepareFacePlanes(*planes, *scene);
        for (int f = 1; f <= FaceCount; ++f) {
            run.allUsable = run.allUsable && planes->usable[f];
            Mix(run.planePrint, planes->facePlaneP[f]);
            Mix(run.planePrint, planes->facePlaneQ[f]);
            Mix(run.planePrint, planes->facePlaneD[f]);
            run.maxP = std::max(run.maxP, std::fabs(double(planes->facePlaneP[f])));
            run.maxQ = std::max(run.maxQ, std::fabs(double(planes->facePlaneQ[f])));
            run.maxD = std::max(run.maxD, std::fabs(double(planes->facePlaneD[f])));
            const Face& face = scene->faces[f];
            run.minHeightStep =
                std::min(run.minHeightStep, std::fabs(double(scene->vertexY[face.vertices[1]]) -
                                                      double(scene->vertexY[face.vertices[2]])));
        }
        MarkMonotoneVertices(*monotone, *scene);
        for (int16_t y = -100; y <= 99; ++y) {
            BuildRowSpans(*spans, *monotone, *scene, y);
            for (int f = 1; f <= FaceCount; ++f) {
                int& most = f <= SideFaceCount ? run.maxSideCrossings : run.maxCapCrossings;
                most = std::max<int>(most, spans->spanLists[f].crossingCount);
            }
        }
        TurnSolid(*scene, tables);
        checkPivot();
    }
    run.finalPrint = VertexPrint(*scene);
    return run;
}

TEST(WholeRunTest, GeometryOfTheTwentyFiveFrames) {
    const RunFigures run = RunAllFrames();
    EXPECT_TRUE(run.pivotKept);
    EXPECT_EQ(run.minX, -140);
    EXPECT_EQ(run.maxX, 163);
    EXPECT_EQ(run.minY, -166);
    EXPECT_EQ(run.maxY, 157);
    EXPECT_EQ(run.minDepth, 58);
    // Nearly edge-on faces make the coefficients large; every face keeps a plane.
    EXPECT_TRUE(run.allUsable);
    EXPECT_NEAR(run.minHeightStep, 0.15, 0.005);
    EXPECT_NEAR(run.maxP, 9800, 50);
    EXPECT_NEAR(run.maxQ, 850, 5);
    EXPECT_NEAR(run.maxD, 740000, 2500);
    // Side faces cross a row at most twice in the whole run, and only the caps more than four
    // times, at most 11: well inside the lists' 20.
    EXPECT_EQ(run.maxSideCrossings, 2);
    EXPECT_EQ(run.maxCapCrossings, 11);
    EXPECT_LT(run.maxCapCrossings, SpanCapacity);
}

TEST(WholeRunTest, EveryStoredBitOfTheRun) {
    // Fingerprints of the mesh, of the vertices after all 26 turns and of every face plane of
    // every frame, recorded from the build whose figures are checked above. Moving, adding or
    // dropping any single store in the mesh, the turns or the planes changes them.
    const RunFigures run = RunAllFrames();
    EXPECT_EQ(run.meshPrint, 0x360aefb7fcd3ffd1u);
    EXPECT_EQ(run.finalPrint, 0x9dc64b346ee27f9fu);
    EXPECT_EQ(run.planePrint, 0xcb8d46ac4f11c85bu);
}

}  // namespace
