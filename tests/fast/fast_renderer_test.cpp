// The fast renderer against the literal one: every screen of a whole run, byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/answered/answered_run.h"
#include "fast/fast_caster.h"
#include "fast/vector_path.h"
#include "fixtures/wait_screens.h"
#include "platform/machine.h"
#include "platform/scan_codes.h"
#include "renderer/driver.h"
#include "renderer/literal_caster.h"

namespace {

using Screens = std::vector<fixtures::VisibleScreen>;

struct Recorder {
    Screens screens;
    std::vector<uint8_t> last;  // the screen when the run ended
    int64_t pixelsAnnounced = 0;
    int exitCode = -1;
    int frame = 0, row = 0, pixelsCounted = 0;  // where the run ended
};

// A run's screen at every wait. `pixelMoments` makes every written pixel a moment a host
// watches; without it the fast renderer stores whole rows. `change`, when given, runs at every
// moment first (a key, or a change of the program's tables).
Recorder RunWith(RowCaster& caster, bool pixelMoments = true, const RunWatch& change = {}) {
    fixtures::WaitScreens run;
    Recorder recorder;
    const auto count = [&](platform::Machine& m, const platform::ProbePoint& point) {
        if (change) change(m, point);
        if (point.moment == platform::Moment::PixelWritten) ++recorder.pixelsAnnounced;
    };
    recorder.exitCode = run.Run(caster, count, pixelMoments);
    recorder.screens = std::move(run.screens);
    recorder.last = fixtures::SnapshotOf(*run.machine);
    recorder.pixelsCounted = run.machine->probe.point.pixel;
    recorder.frame = run.machine->probe.point.frame;
    recorder.row = run.machine->probe.point.row;
    return recorder;
}

void ExpectSameScreens(const Screens& expected, const Screens& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t wait = 0; wait < expected.size(); ++wait) {
        for (int offset = 0; offset < platform::VisibleBytes; ++offset) {
            if (expected[wait][offset] != actual[wait][offset]) {
                ADD_FAILURE() << "wait " << wait + 1 << ": pixel (" << offset % 320 << ", "
                              << offset / 320 << ") is " << int(actual[wait][offset])
                              << ", expected " << int(expected[wait][offset]);
                break;
            }
        }
    }
}

const Recorder& LiteralRun() {
    static const Recorder literal = [] {
        auto spans = std::make_unique<SpanTables>();
        LiteralCaster caster(*spans, true);
        Recorder run = RunWith(caster);
        EXPECT_EQ(caster.PixelsWritten(), run.pixelsAnnounced);
        return run;
    }();
    return literal;
}

// The fast renderer on one vector path.
class FastRendererOnPath : public testing::TestWithParam<VectorPath> {
  protected:
    void SetUp() override {
        if (!VectorPathAvailable(GetParam())) {
            GTEST_SKIP() << "the " << VectorPathName(GetParam())
                         << " lanes are not built here or this processor lacks their instructions";
        }
    }
};

TEST_P(FastRendererOnPath, EveryScreenMatchesTheLiteralRenderer) {
    auto spans = std::make_unique<SpanTables>();
    LiteralCaster literalCaster(*spans, true);
    RunWith(literalCaster);
    FastCaster fastCaster(1, GetParam());
    const Recorder fast = RunWith(fastCaster);
    EXPECT_EQ(LiteralRun().pixelsAnnounced, fast.pixelsAnnounced);
    EXPECT_EQ(fastCaster.PixelsWritten(), fast.pixelsAnnounced);
    // Both count the same (pixel, face) pairs, each in its own way.
    EXPECT_EQ(fastCaster.CoveredTests(), literalCaster.CoveredTests());
    EXPECT_GT(fastCaster.CoveredTests(), fast.pixelsAnnounced);
    ExpectSameScreens(LiteralRun().screens, fast.screens);
}

// Whole rows store only the words their pixels lie in: each vector path must leave the rest
// of those words unwritten.
TEST_P(FastRendererOnPath, WholeRowsWhereNobodyWatchesSinglePixelsGiveTheSameScreens) {
    for (const int threads : {1, 3}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        FastCaster caster(threads, GetParam());
        const Recorder fast = RunWith(caster, false);
        ExpectSameScreens(LiteralRun().screens, fast.screens);
        EXPECT_EQ(caster.PixelsWritten(), LiteralRun().pixelsAnnounced);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, FastRendererOnPath,
                         testing::Values(VectorPath::Exact, VectorPath::Baseline, VectorPath::Avx2,
                                         VectorPath::Avx512),
                         [](const testing::TestParamInfo<VectorPath>& info) {
                             return std::string(VectorPathName(info.param));
                         });

// Esc pressed at a row start ends the run right after that row's first written pixel, whether
// the renderer stores rows whole or pixel by pixel.
TEST(FastRenderer, EscAtARowStartEndsAfterItsFirstPixelInEveryWay) {
    const auto escAt = [](int frame, int row) {
        return [frame, row](platform::Machine& m, const platform::ProbePoint& point) {
            if (point.moment == platform::Moment::RowStart && point.frame == frame &&
                point.row == row) {
                platform::PressKey(m.keyboard, platform::ScanEsc, 0x1B);
            }
        };
    };
    auto spans = std::make_unique<SpanTables>();
    LiteralCaster literal(*spans);
    const Recorder expected = RunWith(literal, true, escAt(3, 10));
    EXPECT_EQ(expected.exitCode, 0);
    EXPECT_EQ(expected.pixelsCounted, 1);
    for (const bool pixelMoments : {false, true}) {
        for (const int threads : {1, 2, 4}) {
            SCOPED_TRACE(testing::Message()
                         << threads << " threads, pixel moments " << pixelMoments);
            FastCaster caster(threads);
            const Recorder fast = RunWith(caster, pixelMoments, escAt(3, 10));
            EXPECT_EQ(fast.exitCode, 0);
            EXPECT_EQ(fast.frame, 3);
            EXPECT_EQ(fast.row, 10);
            EXPECT_EQ(fast.pixelsCounted, 1);
            EXPECT_EQ(fast.last, expected.last);
        }
    }
}

// The caster runs its own copy of the geometry ahead and hands the program its projections,
// planes, flags and turns: when the program's solid or angle tables are not what it foresaw,
// the program works out its own and the frame is cast from the program's tables all the same.
TEST(FastRenderer, AFrameOtherThanForeseenIsCastFromTheProgramsTables) {
    const struct Case {
        const char* name;
        platform::Moment moment;
        int at;  // the wait, or the row of frame 8 (once the mesh is built: unused)
        void (*nudge)(Program&);
        int64_t framesAhead, tablesTaken, turnsTaken;
    } cases[] = {
        // Once the start-up has built the mesh: the workers' frame 1, built from the mesh as the
        // start-up makes it, is not the program's, and the caster starts afresh from the
        // program's tables.
        {"a vertex of the mesh", platform::Moment::MeshBuilt, 0,
         [](Program& p) { p.scene.vertexY[100] += 1.0f; }, 24, 24, 24},
        // At the wait after frame 5: frame 6 is neither foreseen nor projected ahead; frame 1
        // starts from the solid as it stands; every turn but the last is taken.
        {"a vertex at a wait", platform::Moment::WaitForEnter, 6,
         [](Program& p) { p.scene.vertexZ[40] += 3.0f; }, 24, 23, 24},
        // The same with a face's corner: the faces are compared with the sequence's own copy.
        {"a face's corner at a wait", platform::Moment::WaitForEnter, 6,
         [](Program& p) { p.scene.faces[30].vertices[2] = p.scene.faces[90].vertices[1]; }, 24, 23,
         24},
        // In the middle of frame 8: its turn is the program's own, and frame 9 is not foreseen.
        {"a vertex during a frame", platform::Moment::RowStart, 50,
         [](Program& p) { p.scene.vertexX[7] -= 0.5f; }, 24, 23, 23},
        // The angles only matter to the turns: from the turn after frame 6 on they are the
        // program's own, and as its own angles no longer foresee them, the caster casts every
        // later frame from the program's tables.
        {"an angle at a wait", platform::Moment::WaitForEnter, 6,
         [](Program& p) { p.angles.sinTable[13] = 0.25f; }, 6, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto screensOf = [&c](RowCaster& caster) {
            fixtures::WaitScreens run;
            const Program& program = *run.program;
            const auto nudge = [&](platform::Machine&, const platform::ProbePoint& point) {
                const bool now =
                    point.moment == c.moment &&
                    (c.moment == platform::Moment::MeshBuilt ||
                     (c.moment == platform::Moment::WaitForEnter
                          ? point.wait == c.at
                          : program.driver.frameNumber == 8 && program.driver.pixelY == c.at));
                if (now) c.nudge(*run.program);
            };
            // The screens at the waits, and with each frame's outlines before its rows.
            EXPECT_EQ(run.Run(caster, nudge, false,
                              {platform::Moment::WaitForEnter, platform::Moment::FramePrepared}),
                      0);
            return std::move(run.screens);
        };
        auto spans = std::make_unique<SpanTables>();
        LiteralCaster literal(*spans);
        const Screens expected = screensOf(literal);
        FastCaster caster(4);
        ExpectSameScreens(expected, screensOf(caster));
        EXPECT_EQ(caster.FramesAhead(), c.framesAhead);
        EXPECT_EQ(caster.TablesTaken(), c.tablesTaken);
        EXPECT_EQ(caster.TurnsTaken(), c.turnsTaken);
    }
}

TEST(FastRenderer, RowsComputedOnSeveralThreadsGiveTheSameScreens) {
    FastCaster single;
    const Recorder expected = RunWith(single);
    for (const int threads : {2, 5}) {
        FastCaster caster(threads);
        EXPECT_EQ(caster.Threads(), threads);
        ExpectSameScreens(expected.screens, RunWith(caster).screens);
        // The same caster, its threads kept, for a second run.
        ExpectSameScreens(expected.screens, RunWith(caster).screens);
    }
}

TEST(FastRenderer, AnEscWhileRowsAreComputedAheadLeavesNoWorkerBehind) {
    FastCaster caster(4);
    for (int run = 0; run < 3; ++run) {
        auto machine = std::make_unique<platform::Machine>();
        auto program = std::make_unique<Program>();
        bool pressed = false;
        const auto escInFrameTwo = [&](platform::Machine& m, const platform::ProbePoint& point) {
            if (point.moment == platform::Moment::RowStart && point.frame == 2 &&
                point.row == -50) {
                platform::PressKey(m.keyboard, platform::ScanEsc, 0x1B);
                pressed = true;
            }
        };
        EXPECT_EQ(RunAnswered(*machine, *program, caster, escInFrameTwo), 0);
        EXPECT_TRUE(pressed);
        EXPECT_EQ(machine->probe.point.frame, 2);
        // The program's tables go away here; under the sanitizers a worker still reading them
        // would be reported.
    }
}

}  // namespace
