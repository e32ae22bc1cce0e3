/*
 * Checks and times whole answered runs inside the web build. RunWebVerify makes one run whose
 * watch hashes the screen at the waits for Enter, then compares the frames' hashes with the stored
 * ones. RunWebTiming makes several runs without a watch, so no hashing falls into the measured
 * time. Each run gets a fresh machine, program and caster.
 */
#include "app/web/web_checks.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/answered/answered_run.h"
#include "app/headless/screen_capture.h"
#include "app/web/reference_hashes.h"
#include "fast/fast_caster.h"
#include "platform/exit_codes.h"
#include "platform/machine.h"
#include "renderer/driver.h"
#include "renderer/literal_caster.h"

namespace {

constexpr int FramesOfRun = 25;

struct HashedRun {
    int exitCode = -1;
    int waits = 0;
    // Indexed from 1, hence the extra element; entry 0 stays unused.
    uint64_t hashes[ReferenceScreenCount + 1] = {};  // by wait number
};

// The fast renderer on one thread, or the program's own rows.
std::unique_ptr<RowCaster> MakeCaster(bool literal, VectorPath lanes, Program& program) {
    if (literal) return std::make_unique<LiteralCaster>(program.spans);
    return std::make_unique<FastCaster>(1, lanes);
}

// One answered run on a fresh machine, each screen at a wait hashed.
void RunHashed(bool literal, VectorPath lanes, HashedRun& run) {
    auto machine = std::make_unique<platform::Machine>();
    auto program = std::make_unique<Program>();
    std::ostringstream console;
    machine->console.out = &console;
    const std::unique_ptr<RowCaster> caster = MakeCaster(literal, lanes, *program);
    auto screen = std::make_unique<Screen>();
    const RunWatch watch = [&](platform::Machine& seen, const platform::ProbePoint& point) {
        if (point.moment != platform::Moment::WaitForEnter) return;
        // Recorded before the bound check below, so waits counts even those past the last
        // reference, while the hashes stay within their array.
        run.waits = point.wait;
        if (point.wait > ReferenceScreenCount) return;
        CaptureScreen(seen, *screen);
        run.hashes[point.wait] = ScreenHash(*screen);
    };
    run.exitCode = RunAnswered(*machine, *program, *caster, watch);
}

}  // namespace

int RunWebVerify(bool literal, VectorPath lanes, std::ostream& out) {
    HashedRun run;
    RunHashed(literal, lanes, run);
    int matching = 0;
    for (int frame = 1; frame <= FramesOfRun; ++frame) {
        // Frame 1 is seen at wait 2 and compared with ReferenceScreenHashes[1], as that table
        // counts from 0; frame 25 is wait 26. The screens at the other waits are hashed but not
        // compared.
        const int wait = frame + 1;  // frame F's picture is the screen at wait F + 1
        const uint64_t expected = ReferenceScreenHashes[wait - 1];
        char line[160];
        // A run that ended early leaves zeros in the later hashes; the count of waits tells those
        // frames from ones that differ.
        if (wait > run.waits) {
            std::snprintf(line, sizeof line, "frame %2d: not rendered\n", frame);
        } else if (run.hashes[wait] == expected) {
            ++matching;
            std::snprintf(line, sizeof line, "frame %2d: match %016" PRIx64 "\n", frame, expected);
        } else {
            std::snprintf(line, sizeof line,
                          "frame %2d: differs: hash %016" PRIx64 ", expected %016" PRIx64 "\n",
                          frame, run.hashes[wait], expected);
        }
        out << line;
    }
    if (run.exitCode != platform::ExitOk) {
        out << "crown: the run ended with exit code " << run.exitCode << "\n";
    }
    out << matching << " of " << FramesOfRun << " frames match\n";
    // Both are needed: a run can draw every frame correctly and still end with an error
    // afterwards.
    return matching == FramesOfRun && run.exitCode == platform::ExitOk ? platform::ExitOk
                                                                       : platform::ExitMismatch;
}

// Needs at least one run, since the shortest and the median are read from the list of times.
int RunWebTiming(bool literal, VectorPath lanes, int runs, std::ostream& out) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> milliseconds;
    int exitCode = platform::ExitOk;
    // Goes round runs + 1 times; round 0 is a warm-up whose time is dropped, though its exit code
    // still counts.
    for (int i = 0; i <= runs; ++i) {
        auto machine = std::make_unique<platform::Machine>();
        auto program = std::make_unique<Program>();
        std::ostringstream console;
        machine->console.out = &console;
        const std::unique_ptr<RowCaster> caster = MakeCaster(literal, lanes, *program);
        // The clock starts after the machine, program and caster are built, so their set-up is not
        // timed.
        const Clock::time_point start = Clock::now();
        const int code = RunAnswered(*machine, *program, *caster);
        const Clock::time_point end = Clock::now();
        // A later success does not clear an earlier failure; of several failures the last is
        // returned.
        if (code != platform::ExitOk) exitCode = code;
        if (i > 0) {
            milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    char line[160];
    // The times are sorted by now: with 5 runs the median is element 2, and with 4 it is also
    // element 2, the upper of the middle two.
    std::snprintf(line, sizeof line, "%s rows%s%s, %d runs: shortest %.2f ms, median %.2f ms\n",
                  literal ? "literal" : "fast", literal ? "" : ", lanes ",
                  literal ? "" : VectorPathName(lanes), runs, milliseconds.front(),
                  milliseconds[milliseconds.size() / 2]);
    out << line;
    return exitCode;
}
