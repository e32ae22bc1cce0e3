// A frame's walk along the edges split into bands of rows, walked in any order, against one walk
// over all the rows: in every frame of a run, and with the solid moved partly off the top and
// the bottom of the screen, so that faces end inside bands, at their edges and beyond the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "fast/row_renderer.h"
#include "renderer/projection.h"
#include "renderer/raycast.h"
#include "renderer/spans.h"
#include "renderer/turns.h"

namespace {

TEST(FrameSetup, BandsOfRowsInAnyOrderWalkAsOneBand) {
    auto angles = std::make_unique<AngleTables>();
    auto scene = std::make_unique<Scene>();
    auto moved = std::make_unique<Scene>();
    auto planes = std::make_unique<FacePlanes>();
    auto monotone = std::make_unique<MonotoneFlags>();
    auto whole = std::make_unique<FrameSetup>();
    auto banded = std::make_unique<FrameSetup>();
    BuildAngleTables(*angles);
    SetSceneConstants(*scene);
    BuildMesh(*scene, *angles);
    StartingOrientation(*scene, *angles);
    // Each split lists the bands' first rows and, last, the end of the rows.
    const std::vector<std::vector<int>> splits = {
        {0, 50, 100, 150, 200}, {0, 1, 2, 199, 200}, {0, 7, 13, 100, 101, 200}};
    for (int frame = 1; frame <= FrameCount; ++frame) {
        ProjectVertices(*scene);
        for (const int dy : {0, 90, -95}) {
            SCOPED_TRACE(testing::Message() << "frame " << frame << ", moved " << dy);
            *moved = *scene;
            for (int v = 1; v <= VertexCount; ++v) {
                moved->screenY[v] = static_cast<int16_t>(moved->screenY[v] + dy);
            }
            PrepareFacePlanes(*planes, *moved);
            MarkMonotoneVertices(*monotone, *moved);
            PrepareFrameSetup(*whole, *moved, *planes, *monotone);
            const int entries = whole->rowStart[RowCount];
            ASSERT_GT(entries, 0);
            for (const auto& split : splits) {
                std::memset(banded->rowFaces, 0xA5, sizeof banded->rowFaces);
                std::memset(banded->moreCrossings, 0xA5, sizeof banded->moreCrossings);
                StartFrameSetup(*banded, *moved, *planes, *monotone);
                // From the bottom band up: no band may lean on one walked before it.
                for (auto band = split.size() - 1; band > 0; --band) {
                    WalkRowBand(*banded, split[band - 1], split[band]);
                }
                ASSERT_EQ(std::memcmp(banded->rowStart, whole->rowStart, sizeof whole->rowStart),
                          0);
                for (int k = 0; k < entries; ++k) {
                    const RowFace& a = whole->rowFaces[k];
                    const RowFace& b = banded->rowFaces[k];
                    // The crossings past the entry's own, where its count holds them.
                    const int kept =
                        a.count <= WalkedCrossings ? std::max(a.count - EntryCrossings, 0) : 0;
                    const size_t more = sizeof(int16_t) * static_cast<size_t>(kept);
                    ASSERT_TRUE(
                        a.face == b.face && a.count == b.count &&
                        std::memcmp(a.crossings, b.crossings, sizeof a.crossings) == 0 &&
                        std::memcmp(whole->moreCrossings[k], banded->moreCrossings[k], more) == 0)
                        << "entry " << k << " of " << split.size() - 1 << " bands";
                }
            }
        }
        TurnSolid(*scene, *angles);
    }
}

}  // namespace
