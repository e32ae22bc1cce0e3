#include "app/checks/checked_run.h"

#include <chrono>
#include <memory>

#include "app/checks/answered_run.h"
#include "app/headless/screen_capture.h"
#include "platform/machine.h"

void RunChecked(platform::Machine& machine, Program& program, RowCaster& caster, CheckedRun& run) {
    auto screen = std::make_unique<Screen>();
    const auto check = [&](platform::Machine& m, const platform::ProbePoint& point) {
        if (point.moment != platform::Moment::WaitForEnter) return;
        const auto start = std::chrono::steady_clock::now();
        const int wait = point.wait;
        run.waits = wait;
        if (wait <= GoldenScreenCount) {
            CaptureScreen(m, *screen);
            run.hashes[wait] = ScreenHash(*screen);
            run.matches[wait] = run.hashes[wait] == GoldenHash(wait);
            if (!run.matches[wait]) {
                auto expected = std::make_unique<Screen>();
                run.differences[wait] = GoldenScreen(wait, *expected)
                                            ? FirstDifference(*screen, *expected)
                                            : "no reference screen built in";
            }
        }
        run.checkingNanoseconds += std::chrono::duration_cast<std::chrono::nanoseconds>(
                                       std::chrono::steady_clock::now() - start)
                                       .count();
    };
    // The checks look at the waits alone: the rows' starts need not reach them.
    run.exitCode = RunAnswered(machine, program, caster, check, false, false);
}
