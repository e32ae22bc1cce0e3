#include "app/checks/checked_run.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/answered/answered_run.h"
#include "app/headless/screen_capture.h"
#include "platform/machine.h"

void RunChecked(platform::Machine& machine, Program& program, RowCaster& caster, CheckedRun& run,
                bool hashes, const RunWatch& watch, bool pixelMoments) {
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point start) {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
    };
    const auto capture = [&](platform::Machine& m, const platform::ProbePoint& point) {
        if (watch) watch(m, point);
        if (point.moment != platform::Moment::WaitForEnter) return;
        const auto start = Clock::now();
        run.waits = point.wait;
        if (point.wait <= GoldenScreenCount) CaptureScreen(m, run.screens[point.wait]);
        run.checkingNanoseconds += since(start);
    };
    // The checks look at the waits alone: the rows' starts need not reach them.
    const bool rowMoments = static_cast<bool>(watch);
    run.exitCode = RunAnswered(machine, program, caster, capture, pixelMoments, rowMoments);
    const auto start = Clock::now();
    // Compared byte for byte with the reference screens, decoded once: a hash of every screen
    // takes twenty times as long, and the bench runs the next run after it.
    for (int wait = 1; wait <= std::min(run.waits, GoldenScreenCount); ++wait) {
        const Screen& screen = run.screens[wait];
        if (hashes) run.hashes[wait] = ScreenHash(screen);
        const Screen* expected = KeptGoldenScreen(wait);
        run.matches[wait] = expected != nullptr && SameScreen(screen, *expected);
        if (!run.matches[wait]) {
            run.differences[wait] = expected != nullptr ? FirstDifference(screen, *expected)
                                                        : "no reference screen built in";
        }
    }
    run.checkingNanoseconds += since(start);
}
