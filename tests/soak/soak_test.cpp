// Soak: many whole runs in one process on fast casters that are kept from run to run, each on
// 2 to 8 threads, most of them ended by Esc at a random moment. Every screen of every run is
// compared: each wait's with the built-in reference, and the screen left by Esc with that of a
// one-thread run ended by the same key at the same moment. The heap must not grow across runs.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/checks/checked_run.h"
#include "app/checks/golden.h"
#include "fast/fast_caster.h"
#include "platform/machine.h"
#include "platform/scan_codes.h"
#include "renderer/driver.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int Runs = 30;  // the sanitizers make each run many times slower
#else
constexpr int Runs = 200;
#endif

// How a run is ended: not at all, or by Esc at frame F, row R (and after its Kth written pixel).
enum class Ending { None, EscHeldAtRow, EscTypedAtRow, EscAfterPixel };

struct Plan {
    Ending ending;
    int frame, row, pixel;
};

struct Outcome {
    int code = -1;
    int waits = 0;
    bool waitsMatch = true;
    platform::ProbePoint last;  // where the run ended
    std::vector<uint8_t> screen = std::vector<uint8_t>(platform::VisibleBytes);
};

Outcome PlayRun(RowCaster& caster, const Plan& plan) {
    auto machine = std::make_unique<platform::Machine>();
    auto program = std::make_unique<Program>();
    std::ostringstream console;
    machine->console.out = &console;
    auto checked = std::make_unique<CheckedRun>();
    Outcome outcome;
    const auto watch = [&](platform::Machine& m, const platform::ProbePoint& point) {
        using platform::Moment;
        if (point.frame != plan.frame) return;
        if (point.moment == Moment::RowStart && point.row == plan.row) {
            if (plan.ending == Ending::EscHeldAtRow) {
                platform::PressKey(m.keyboard, platform::ScanEsc, 0x1B);
            } else if (plan.ending == Ending::EscTypedAtRow) {
                platform::TypeKey(m.keyboard, platform::ScanEsc, 0x1B);
            }
        }
        if (point.moment == Moment::PixelWritten && plan.ending == Ending::EscAfterPixel &&
            point.row == plan.row && point.pixel == plan.pixel) {
            platform::PressKey(m.keyboard, platform::ScanEsc, 0x1B);
        }
    };
    RunChecked(*machine, *program, caster, *checked, false, watch,
               plan.ending == Ending::EscAfterPixel);
    outcome.code = checked->exitCode;
    outcome.waits = checked->waits;
    for (int wait = 1; wait <= checked->waits; ++wait) {
        if (!checked->matches[wait]) outcome.waitsMatch = false;
    }
    outcome.last = machine->probe.point;
    platform::CopyVisible(machine->frameBuffer, outcome.screen.data());
    return outcome;
}

size_t HeapInUse() {
    return mallinfo2().uordblks;
}

TEST(Soak, KeptCastersOnManyThreadsGiveEveryScreenOfAOneThreadRun) {
    const unsigned seed = std::random_device{}();
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    std::vector<std::unique_ptr<FastCaster>> casters;
    for (int threads = 2; threads <= 8; ++threads) {
        casters.push_back(std::make_unique<FastCaster>(threads));
    }
    FastCaster single;
    size_t heapAfterWarmUp = 0;
    constexpr int WarmUpRuns = 10;
    for (int run = 1; run <= Runs; ++run) {
        Plan plan{static_cast<Ending>(random() % 4), static_cast<int>(random() % 25) + 1,
                  static_cast<int>(random() % 200) - 100, static_cast<int>(random() % 40) + 1};
        FastCaster& caster = *casters[run % casters.size()];
        SCOPED_TRACE("run " + std::to_string(run) + ", " + std::to_string(caster.Threads()) +
                     " threads, ending " + std::to_string(static_cast<int>(plan.ending)) +
                     " at frame " + std::to_string(plan.frame) + " row " +
                     std::to_string(plan.row) + " pixel " + std::to_string(plan.pixel));
        const Outcome outcome = PlayRun(caster, plan);
        ASSERT_EQ(outcome.code, 0);
        ASSERT_TRUE(outcome.waitsMatch);
        if (plan.ending == Ending::None) {
            ASSERT_EQ(outcome.waits, GoldenScreenCount);
        } else {
            // Esc ends the run inside the planned frame, or, held or after a pixel, in a later
            // frame when nothing more is written in this one.
            ASSERT_GE(outcome.last.frame, plan.frame);
            const Outcome expected = PlayRun(single, plan);
            ASSERT_EQ(outcome.last.frame, expected.last.frame);
            ASSERT_EQ(outcome.last.row, expected.last.row);
            ASSERT_EQ(outcome.last.pixel, expected.last.pixel);
            ASSERT_TRUE(outcome.screen == expected.screen) << "the screen left by Esc differs";
        }
        if (run == WarmUpRuns) heapAfterWarmUp = HeapInUse();
    }
    const size_t heapAtEnd = HeapInUse();
    std::printf("heap in use after %d runs: %zu bytes, after all %d: %zu bytes\n", WarmUpRuns,
                heapAfterWarmUp, Runs, heapAtEnd);
    EXPECT_LE(heapAtEnd, heapAfterWarmUp + 64 * 1024) << "the heap grows from run to run";
    RecordProperty("runs", Runs);
}

}  // namespace
