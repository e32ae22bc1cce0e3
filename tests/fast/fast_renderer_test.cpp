// The fast renderer against the literal one: every screen of a whole run, byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/checks/answered_run.h"
#include "fast/fast_caster.h"
#include "platform/machine.h"
#include "platform/scan_codes.h"
#include "renderer/driver.h"
#include "renderer/literal_caster.h"

namespace {

using Screens = std::vector<std::vector<uint8_t>>;

struct Recorder {
    Screens screens;
    int64_t pixelsAnnounced = 0;
};

Recorder RunWith(RowCaster& caster) {
    auto machine = std::make_unique<platform::Machine>();
    auto program = std::make_unique<Program>();
    Recorder recorder;
    const auto record = [&](platform::Machine& m, const platform::ProbePoint& point) {
        if (point.moment == platform::Moment::PixelWritten) ++recorder.pixelsAnnounced;
        if (point.moment != platform::Moment::WaitForEnter) return;
        std::vector<uint8_t> screen(platform::VisibleBytes);
        platform::CopyVisible(m.frameBuffer, screen.data());
        recorder.screens.push_back(std::move(screen));
    };
    EXPECT_EQ(RunAnswered(*machine, *program, caster, record, true), 0);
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

TEST(FastRenderer, EveryScreenMatchesTheLiteralRenderer) {
    auto spans = std::make_unique<SpanTables>();
    LiteralCaster literalCaster(*spans, true);
    const Recorder literal = RunWith(literalCaster);
    FastCaster fastCaster;
    const Recorder fast = RunWith(fastCaster);
    EXPECT_EQ(literal.pixelsAnnounced, fast.pixelsAnnounced);
    EXPECT_EQ(fastCaster.PixelsWritten(), fast.pixelsAnnounced);
    EXPECT_EQ(literalCaster.PixelsWritten(), literal.pixelsAnnounced);
    // Both count the same (pixel, face) pairs, each in its own way.
    EXPECT_EQ(fastCaster.CoveredTests(), literalCaster.CoveredTests());
    EXPECT_GT(fastCaster.CoveredTests(), fast.pixelsAnnounced);
    ExpectSameScreens(literal.screens, fast.screens);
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
