#include "app/checks/checked_run.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/checks/answered_run.h"
#include "app/headless/screen_capture.h"
#include "platform/machine.h"

void RunChecked(platform::Machine& machine, Program& program, RowCaster& caster, CheckedRun& run) {
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point start) {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
    };
    const auto capture = [&](platform::Machine& m, const platform::ProbePoint& point) {
        if (point.moment != platform::Moment::WaitForEnter) return;
        const auto start = Clock::now();
        run.waits = point.wait;
        if (point.wait <= GoldenScreenCount) CaptureScreen(m, run.screens[point.wait]);
        run.checkingNanoseconds += since(start);
    };
    // The checks look at the waits alone: the rows' starts need not reach them.
    run.exitCode = RunAnswered(machine, program, caster, capture, false, false);
    const auto start = Clock::now();
    for (int wait = 1; wait <= std::min(run.waits, GoldenScreenCount); ++wait) {
        const Screen& screen = run.screens[wait];
        run.hashes[wait] = ScreenHash(screen);
        run.matches[wait] = run.hashes[wait] == GoldenHash(wait);
        if (!run.matches[wait]) {
            auto expected = std::make_unique<Screen>();
            run.differences[wait] = GoldenScreen(wait, *expected)
                                        ? FirstDifference(screen, *expected)
                                        : "no reference screen built in";
        }
    }
    run.checkingNanoseconds += since(start);
}
