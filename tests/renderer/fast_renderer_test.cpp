// The fast renderer against the literal one: every screen of a whole run, byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/machine.h"
#include "platform/scan_codes.h"
#include "renderer/driver.h"
#include "renderer/row_pool.h"

namespace {

using Screens = std::vector<std::vector<uint8_t>>;

// What one run leaves behind: a copy of the visible screen for each wait for Enter, in order, and
// the number of PixelWritten moments.
struct Recorder {
    Screens screens;
    int64_t pixelsAnnounced = 0;
};

// Probe callback; `context` must point to a Recorder that outlives the run. At a wait it copies
// the screen first and then types the Enter that answers it, so the run goes on without a user.
void Record(void* context, platform::Machine& machine, const platform::ProbePoint& point) {
    auto& recorder = *static_cast<Recorder*>(context);
    if (point.moment == platform::Moment::PixelWritten) ++recorder.pixelsAnnounced;
    if (point.moment != platform::Moment::WaitForEnter) return;
    std::vector<uint8_t> screen(platform::VisibleBytes);
    platform::CopyVisible(machine.frameBuffer, screen.data());
    recorder.screens.push_back(std::move(screen));
    platform::TypeKey(machine.keyboard, platform::ScanEnter, platform::CharEnter);
}

// Runs the whole program once and returns what Record gathered. A null `pool` runs without row
// threads, and `covered` is written only when it is not null.
Recorder RunWith(bool literal, RowPool* pool, int64_t* covered = nullptr) {
    auto machine = std::make_unique<platform::Machine>();
    auto program = std::make_unique<Program>();
    Recorder recorder;
    // The elapsed time is drawn on the screen, so a running clock could make two otherwise equal
    // runs differ.
    platform::FreezeClock(machine->clock, {12, 0, 0, 0});
    machine->probe.callback = Record;
    machine->probe.context = &recorder;
    machine->probe.pixelMoments = true;
    program->render.literal = literal;
    program->render.pool = pool;
    EXPECT_EQ(RunProgram(*machine, *program), 0);
    if (!literal) {
        EXPECT_EQ(program->render.pixelsWritten, recorder.pixelsAnnounced);
    }
    if (covered != nullptr) *covered = program->render.coveredTests;
    return recorder;
}

// The assertion on the sizes leaves this function before a missing screen could be indexed.
void ExpectSameScreens(const Screens& expected, const Screens& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t wait = 0; wait < expected.size(); ++wait) {
        for (int offset = 0; offset < platform::VisibleBytes; ++offset) {
            if (expected[wait][offset] != actual[wait][offset]) {
                ADD_FAILURE() << "wait " << wait + 1 << ": pixel (" << offset % 320 << ", "
                              << offset / 320 << ") is " << int(actual[wait][offset])
                              << ", expected " << int(expected[wait][offset]);
                // One failure per screen is enough; the next screen is still compared. Offset
                // 32160, for example, is reported as pixel (160, 100).
                break;
            }
        }
    }
}

TEST(FastRenderer, EveryScreenMatchesTheLiteralRenderer) {
    const Recorder literal = RunWith(true, nullptr);
    int64_t covered = 0;
    const Recorder fast = RunWith(false, nullptr, &covered);
    EXPECT_EQ(literal.pixelsAnnounced, fast.pixelsAnnounced);
    ExpectSameScreens(literal.screens, fast.screens);
    EXPECT_GT(covered, fast.pixelsAnnounced);
}

TEST(FastRenderer, RowsComputedOnSeveralThreadsGiveTheSameScreens) {
    const Recorder single = RunWith(false, nullptr);
    // Each thread count gets its own pool, compared with the run that has none.
    for (const int threads : {2, 5}) {
        auto pool = StartRowPool(threads);
        EXPECT_EQ(RowPoolThreads(*pool), threads);
        ExpectSameScreens(single.screens, RunWith(false, pool.get()).screens);
    }
}

}  // namespace

namespace {

// Answers waits until row -50 of frame 2, then presses Esc in the middle of the frame. The flag
// behind `context` records that this point was reached.
void EndInFrameTwo(void* context, platform::Machine& machine, const platform::ProbePoint& point) {
    if (point.moment == platform::Moment::WaitForEnter) {
        platform::TypeKey(machine.keyboard, platform::ScanEnter, platform::CharEnter);
    }
    if (point.moment == platform::Moment::RowStart && point.frame == 2 && point.row == -50) {
        platform::PressKey(machine.keyboard, platform::ScanEsc, 0x1B);
        *static_cast<bool*>(context) = true;
    }
}

TEST(FastRenderer, AnEscWhileRowsAreComputedAheadLeavesNoWorkerBehind) {
    // The pool outlives all three runs, so each later run starts on threads that have already been
    // through an Esc.
    auto pool = StartRowPool(4);
    for (int run = 0; run < 3; ++run) {
        auto machine = std::make_unique<platform::Machine>();
        auto program = std::make_unique<Program>();
        bool pressed = false;
        platform::FreezeClock(machine->clock, {12, 0, 0, 0});
        machine->probe.callback = EndInFrameTwo;
        machine->probe.context = &pressed;
        program->render.pool = pool.get();
        EXPECT_EQ(RunProgram(*machine, *program), 0);
        // A run that went through to its end could also return 0; the flag and the last probed
        // frame show that Esc ended it in frame 2.
        EXPECT_TRUE(pressed);
        EXPECT_EQ(machine->probe.point.frame, 2);
        // The program's tables go away here; under the sanitizers a worker still reading them
        // would be reported.
    }
}

}  // namespace
