// The host seam: what an attached host is asked, and that the machine is its own again after.
#include "platform/host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/machine.h"
#include "platform/ports.h"
#include "platform/program_exit.h"
#include "platform/scan_codes.h"

using namespace platform;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Notes every call; types an Enter when fed, if asked to.
struct NotingHost final : Host {
    // Read when the host is attached, so tests set it beforehand; the devices take their settings
    // from it at that point.
    HostTraits traits;
    bool enterWhenFed = false;
    std::vector<Moment> moments;
    int feeds = 0;
    std::vector<SteadyClock::time_point> sleeps;
    std::string lines;

    HostTraits Traits() const override { return traits; }
    void AtMoment(Machine&, const ProbePoint& point) override { moments.push_back(point.moment); }
    void FeedKeys(Machine& machine) override {
        ++feeds;
        // The key goes into the machine's own keyboard, so the waiting read finds it there as if
        // it had been typed.
        if (enterWhenFed) TypeKey(machine.keyboard, ScanEnter, CharEnter);
    }
    void SleepUntil(Machine&, SteadyClock::time_point deadline) override {
        // Only notes the deadline and returns at once, which keeps the tests from really sleeping.
        sleeps.push_back(deadline);
    }
    TimeOfDay ReadClock(Machine&) override { return {7, 8, 9, 10}; }
    void WriteLine(Machine&, std::string_view text) override {
        lines += text;
        lines += '\n';
    }
};

// Reads the five traits back from the devices that hold them. The retrace keeps the opposite
// sense, so refreshPaced is true when unpaced is false.
HostTraits TraitsOf(const Machine& machine) {
    return HostTraits{machine.graphics.displayPresent, machine.keyboard.live,
                      !machine.retrace.unpaced, machine.probe.rowMoments,
                      machine.probe.pixelMoments};
}

bool SameTraits(const HostTraits& a, const HostTraits& b) {
    return a.display == b.display && a.liveKeys == b.liveKeys && a.refreshPaced == b.refreshPaced &&
           a.rowMoments == b.rowMoments && a.pixelMoments == b.pixelMoments;
}

// Attaching changes several devices, and detaching must undo that on a normal return, on a
// ProgramExit and on any other exception alike.
TEST(AttachedHost, DevicesTakeTheTraitsAndGetThemBackHoweverTheRunEnds) {
    enum class Ending { Returns, ProgramExits, Throws };
    const struct {
        Ending ending;
        HostTraits traits;
    } cases[] = {
        {Ending::Returns, {false, true, false, false, true}},
        {Ending::ProgramExits, {true, false, true, true, false}},
        {Ending::Throws, {false, false, false, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ending));
        auto machine = std::make_unique<Machine>();
        // Taken before attaching, because these settings and not some fixed defaults are what must
        // come back.
        const HostTraits before = TraitsOf(*machine);
        NotingHost host;
        host.traits = c.traits;
        try {
            // Declared inside the try block so that unwinding destroys it before the handler runs;
            // the checks after the block then see the detached machine.
            const AttachedHost attached(*machine, host);
            EXPECT_EQ(machine->host, &host);
            EXPECT_TRUE(SameTraits(TraitsOf(*machine), c.traits));
            if (c.ending == Ending::ProgramExits) throw ProgramExit{ExitStalled};
            if (c.ending == Ending::Throws) throw std::runtime_error("lost");
        } catch (...) {
        }
        EXPECT_EQ(machine->host, nullptr);
        EXPECT_TRUE(SameTraits(TraitsOf(*machine), before));
    }
}

// The host is declared after the machine and outlives any AttachedHost made in a test body, so the
// pointer kept in the machine stays valid while attached.
struct Attached : testing::Test {
    std::unique_ptr<Machine> machine = std::make_unique<Machine>();
    std::ostringstream console;
    NotingHost host;
    void SetUp() override { machine->console.out = &console; }
};

TEST_F(Attached, AWaitWithNothingToReadAsksTheHostForKeys) {
    for (const bool enterWhenFed : {true, false}) {
        SCOPED_TRACE(enterWhenFed);
        // The host is shared by both passes, so the count has to start again for the check of
        // exactly one feed.
        host.feeds = 0;
        host.enterWhenFed = enterWhenFed;
        const AttachedHost attached(*machine, host);
        int code = -1;
        try {
            ReadLine(*machine);
        } catch (const ProgramExit& exit) {
            code = exit.code;
        }
        // With an Enter fed, ReadLine returns and the code stays -1. When the feed brings nothing,
        // the host is not asked again and the program ends as stalled.
        EXPECT_EQ(code, enterWhenFed ? -1 : ExitStalled);
        EXPECT_EQ(host.feeds, 1);
    }
    // Live keys come from another thread: the host is never asked.
    host.feeds = 0;
    host.traits.liveKeys = true;
    const AttachedHost attached(*machine, host);
    // Typed before the read, since a live wait on an empty buffer would block this thread with
    // nobody to wake it.
    TypeKey(machine->keyboard, ScanEnter, CharEnter);
    ReadLine(*machine);
    EXPECT_EQ(host.feeds, 0);
}

TEST_F(Attached, TheClockAndTheConsoleAreTheHosts) {
    {
        // The inner block ends the attachment, so the calls after it go to the machine's own clock
        // and console.
        const AttachedHost attached(*machine, host);
        EXPECT_EQ(ReadClock(*machine), (TimeOfDay{7, 8, 9, 10}));
        WriteLine(*machine, "^C");
    }
    EXPECT_EQ(host.lines, "^C\n");
    // The host's output replaces the machine's stream and is not copied to it.
    EXPECT_EQ(console.str(), "");
    FreezeClock(machine->clock, {1, 2, 3, 4});
    EXPECT_EQ(ReadClock(*machine), (TimeOfDay{1, 2, 3, 4}));  // detached: the machine's own
    WriteLine(*machine, "bare");
    EXPECT_EQ(console.str(), "bare\n");
}

TEST_F(Attached, ARetraceWaitSleepsThroughTheHost) {
    for (const bool refreshPaced : {true, false}) {
        SCOPED_TRACE(refreshPaced);
        host.sleeps.clear();
        host.traits.refreshPaced = refreshPaced;
        // Just after a retrace ended: the next one is most of a refresh away.
        machine->retrace.origin = SteadyClock::now() - std::chrono::microseconds(100);
        const AttachedHost attached(*machine, host);
        const SteadyClock::time_point asked = SteadyClock::now();
        SleepUntilRetrace(*machine);
        if (!refreshPaced) {
            EXPECT_TRUE(host.sleeps.empty());
            continue;
        }
        ASSERT_EQ(host.sleeps.size(), 1u);
        EXPECT_GT(host.sleeps[0], asked);
        // One refresh at 70 per second lasts 14,285,714 ns, so the deadline must be the very next
        // retrace: later than the moment of asking, and no more than one refresh away.
        EXPECT_LE(host.sleeps[0], asked + std::chrono::nanoseconds(1'000'000'000 / 70));
    }
}

TEST_F(Attached, TheFrequentMomentsReachTheHostOnlyWhenAskedFor) {
    const struct {
        bool rowMoments, pixelMoments;
        std::vector<Moment> seen;
    } cases[] = {
        {false, false, {Moment::FrameStart}},
        {true, false, {Moment::FrameStart, Moment::RowStart}},
        {false, true, {Moment::FrameStart, Moment::PixelWritten}},
    };
    // FrameStart is seen with both flags off, while RowStart and PixelWritten need their own flag.
    // Neither flag lets the other's moment through.
    for (const auto& c : cases) {
        host.moments.clear();
        host.traits.rowMoments = c.rowMoments;
        host.traits.pixelMoments = c.pixelMoments;
        const AttachedHost attached(*machine, host);
        Announce(*machine, Moment::FrameStart, 1);
        Announce(*machine, Moment::RowStart, -100);
        Announce(*machine, Moment::PixelWritten);
        EXPECT_EQ(host.moments, c.seen);
        // One machine serves the three passes, so a value of 1 also shows that the pixel count
        // does not carry over from pass to pass.
        EXPECT_EQ(machine->probe.point.pixel, 1);  // counted whether or not the host sees it
    }
}

}  // namespace
