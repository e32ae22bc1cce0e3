/*
 * Runs the program once, headless, and checks its screen at each wait for Enter while the run is
 * still going. RunChecked hooks OnMoment into the machine's probe; the hook captures the screen,
 * compares its hash with the reference and types the Enter that lets the program go on. Results
 * gather in the caller's CheckedRun, indexed by wait number.
 */
#include "app/checked_run.h"

#include <chrono>
#include <memory>

#include "app/screen_capture.h"
#include "platform/machine.h"
#include "platform/scan_codes.h"
#include "renderer/driver.h"

namespace {

struct Checker {
    CheckedRun& run;
    std::unique_ptr<Screen> screen = std::make_unique<Screen>();
};

void OnMoment(void* context, platform::Machine& machine, const platform::ProbePoint& point) {
    if (point.moment != platform::Moment::WaitForEnter) return;
    Checker& checker = *static_cast<Checker*>(context);
    const auto start = std::chrono::steady_clock::now();
    const int wait = point.wait;
    checker.run.waits = wait;
    // Waits past GoldenScreenCount are still counted and answered but not captured, because the
    // result arrays end at that index.
    if (wait <= GoldenScreenCount) {
        CaptureScreen(machine, *checker.screen);
        checker.run.hashes[wait] = ScreenHash(*checker.screen);
        checker.run.matches[wait] = checker.run.hashes[wait] == GoldenHash(wait);
        // Only a mismatch needs the reference's pixels here; a match is settled by the two hashes.
        if (!checker.run.matches[wait]) {
            auto expected = std::make_unique<Screen>();
            checker.run.differences[wait] = GoldenScreen(wait, *expected)
                                                ? FirstDifference(*checker.screen, *expected)
                                                : "no reference screen built in";
        }
    }
    checker.run.checkingNanoseconds += std::chrono::duration_cast<std::chrono::nanoseconds>(
                                           std::chrono::steady_clock::now() - start)
                                           .count();
    platform::TypeKey(machine.keyboard, platform::ScanEnter, platform::CharEnter);
}

}  // namespace

void RunChecked(platform::Machine& machine, Program& program, CheckedRun& run) {
    Checker checker{run};
    platform::FreezeClock(machine.clock, CheckedRunClock);
    machine.keyboard.live = false;
    machine.retrace.unpaced = true;
    machine.probe.callback = OnMoment;
    machine.probe.context = &checker;
    run.exitCode = RunProgram(machine, program);
}
