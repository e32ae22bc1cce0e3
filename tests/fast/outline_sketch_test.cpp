// The face outlines drawn from a sketch against the graphics kernel's own calls: the calls one by
// one and with shared edges traced once, in every frame of a run, shifted partly and wholly off
// the screen, and through the fast caster in whole runs on one and several threads.
#include "fast/outline_sketch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/answered/answered_run.h"
#include "fast/fast_caster.h"
#include "fixtures/open_screen.h"
#include "platform/graphics.h"
#include "platform/machine.h"
#include "renderer/driver.h"
#include "renderer/literal_caster.h"
#include "renderer/projection.h"
#include "renderer/turns.h"

namespace {

std::unique_ptr<platform::Machine> PatternedMachine() {
    auto machine = fixtures::OpenMachine();
    for (int offset = 0; offset < platform::SegmentBytes; ++offset) {
        machine->frameBuffer.Set(static_cast<uint16_t>(offset), static_cast<uint8_t>(offset % 251));
    }
    platform::SetColor(*machine, 63);
    return machine;
}

struct SketchPen {
    platform::LineSketch& sketch;
    void MoveTo(int16_t x, int16_t y) { platform::SketchMoveTo(sketch, x, y); }
    void LineTo(int16_t x, int16_t y) { platform::SketchLineTo(sketch, x, y); }
};

// What a host can see of the machine after the outlines: the whole segment, the write count
// and the current point.
struct Seen {
    std::vector<uint64_t> words;
    uint64_t writes;
    int16_t currentX, currentY;
    bool operator==(const Seen&) const = default;
};

Seen SeenOn(const platform::Machine& machine) {
    Seen seen{{}, machine.frameBuffer.writes, machine.graphics.currentX, machine.graphics.currentY};
    for (const auto& word : machine.frameBuffer.words) seen.words.push_back(word.load());
    return seen;
}

TEST(OutlineSketch, EveryFrameOnAndOffTheScreenAsTheKernelDrawsIt) {
    auto angles = std::make_unique<AngleTables>();
    auto scene = std::make_unique<Scene>();
    BuildAngleTables(*angles);
    SetSceneConstants(*scene);
    BuildMesh(*scene, *angles);
    StartingOrientation(*scene, *angles);
    // Screen shifts: none, past each edge, wholly off, and far enough to wrap 16 bits.
    const struct {
        int dx, dy;
    } shifts[] = {{0, 0}, {250, 0}, {-260, 40}, {0, -170}, {100, 150}, {-500, 0}, {30000, -30000}};
    auto sketch = std::make_unique<platform::LineSketch>();
    // Copied into, cleared and sketched into directly by turns: a copy's lit bytes stay clear.
    auto reused = std::make_unique<platform::LineSketch>();
    auto shifted = std::make_unique<Scene>();
    for (int frame = 1; frame <= FrameCount; ++frame) {
        ProjectVertices(*scene);
        for (const auto& shift : shifts) {
            SCOPED_TRACE(testing::Message()
                         << "frame " << frame << ", shift " << shift.dx << "," << shift.dy);
            *shifted = *scene;
            for (int v = 1; v <= VertexCount; ++v) {
                shifted->screenX[v] = static_cast<int16_t>(shifted->screenX[v] + shift.dx);
                shifted->screenY[v] = static_cast<int16_t>(shifted->screenY[v] + shift.dy);
            }
            auto expected = PatternedMachine();
            DrawFaceOutlines(*expected, *shifted);
            // The kernel's calls sketched one by one, and with each shared edge traced once.
            for (const bool once : {false, true}) {
                SCOPED_TRACE(once ? "shared edges once" : "every call");
                auto actual = PatternedMachine();
                platform::ClearSketch(*sketch);
                if (once) {
                    SketchFaceOutlines(*shifted, *sketch);
                } else {
                    SketchPen pen{*sketch};
                    TraceFaceOutlines(*shifted, pen);
                }
                ASSERT_TRUE(platform::DrawSketch(*actual, *sketch));
                ASSERT_TRUE(SeenOn(*expected) == SeenOn(*actual));
                // Finished, as a worker hands it over, and copied.
                platform::FinishSketch(*sketch);
                platform::CopyFinishedSketch(*sketch, *reused);
                for (const platform::LineSketch* drawn : {sketch.get(), reused.get()}) {
                    auto again = PatternedMachine();
                    ASSERT_TRUE(platform::DrawSketch(*again, *drawn));
                    ASSERT_TRUE(SeenOn(*expected) == SeenOn(*again));
                }
                if (once) {
                    platform::ClearSketch(*reused);
                    SketchFaceOutlines(*shifted, *reused);
                    auto direct = PatternedMachine();
                    ASSERT_TRUE(platform::DrawSketch(*direct, *reused));
                    ASSERT_TRUE(SeenOn(*expected) == SeenOn(*direct));
                }
            }
        }
        TurnSolid(*scene, *angles);
    }
}

// At the moment the frame is prepared (its outlines, pivot marker and planes drawn), the fast
// caster's machine must look as the literal one's, in every frame. Rows count their writes in
// their own way, so the writes are those since the frame's start.
std::vector<Seen> SeenAtEveryFramePrepared(RowCaster& caster) {
    auto machine = std::make_unique<platform::Machine>();
    auto program = std::make_unique<Program>();
    std::vector<Seen> seen;
    uint64_t writesAtStart = 0;
    const auto record = [&](platform::Machine& m, const platform::ProbePoint& point) {
        if (point.moment == platform::Moment::FrameStart) writesAtStart = m.frameBuffer.writes;
        if (point.moment != platform::Moment::FramePrepared) return;
        seen.push_back(SeenOn(m));
        seen.back().writes -= writesAtStart;
    };
    EXPECT_EQ(RunAnswered(*machine, *program, caster, record, false), 0);
    return seen;
}

TEST(OutlineSketch, CastersOnSeveralThreadsDrawEveryFramesOutlinesAsTheKernel) {
    auto spans = std::make_unique<SpanTables>();
    LiteralCaster literal(*spans);
    const std::vector<Seen> expected = SeenAtEveryFramePrepared(literal);
    ASSERT_EQ(expected.size(), static_cast<size_t>(FrameCount));
    for (const int threads : {1, 2, 3, 8}) {
        SCOPED_TRACE(threads);
        FastCaster caster(threads);
        const std::vector<Seen> seen = SeenAtEveryFramePrepared(caster);
        ASSERT_EQ(seen.size(), expected.size());
        for (size_t frame = 0; frame < seen.size(); ++frame) {
            EXPECT_TRUE(seen[frame] == expected[frame]) << "frame " << frame + 1;
        }
        // On one thread every frame's sketch is made as it comes; with more, every frame's came
        // from a sketch made ahead, the first one's while the program went through its start-up.
        EXPECT_EQ(caster.OutlinesAhead(), threads == 1 ? 0 : FrameCount);
    }
}

}  // namespace
