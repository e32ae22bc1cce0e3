#pragma once

#include <iosfwd>
#include <string>

#include "app/pacing/run_options.h"

namespace platform {
struct Machine;
}
struct Program;
class RowCaster;

// What only the headless run takes from the command line.
struct HeadlessOptions {
    std::string framesDir;  // save the screen at every wait here
    std::string keysFile;   // a key script instead of typed Enters
    std::string traceFile;  // the run's geometry ("-": standard output)
};

// The run without a window, on a machine and program state the caller owns (both fresh), so that
// tests can look at the screen and the tables afterwards: waits are answered by typed Enters or
// by a key script, screens may be saved at every wait, the geometry traced and the run recorded.
// A run with a pace or a recording is paced (a recording without a pace at that of a run of
// DefaultRunSeconds; --pace max is never paced) and takes no real time: its clock starts at
// `run.clock` (else the time of day now) and moves only by the modelled time of the program's
// work, so it is reproducible to the byte. Unpaced, `run.clock` freezes the clock.
// Console lines and the statistics go to `out` as the program shows them, the host's own
// messages to `err`.
int RunHeadless(platform::Machine& machine, Program& program, RowCaster& caster,
                const RunOptions& run, const HeadlessOptions& options, std::ostream& out,
                std::ostream& err);
