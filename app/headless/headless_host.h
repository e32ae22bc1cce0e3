#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "platform/clock.h"

namespace platform {
struct Machine;
}
struct Program;
class RowCaster;

struct HeadlessOptions {
    std::optional<platform::TimeOfDay> clock;  // frozen time of day
    std::string framesDir;                     // save the screen at every wait here
    std::string keysFile;                      // a key script instead of typed Enters
    std::string traceFile;                     // the run's geometry
};

// The run without a window, on a machine and program state the caller owns (both fresh), so that
// tests can look at the screen and the tables afterwards: waits are answered by typed Enters or
// by a key script, screens may be saved at every wait and the geometry traced. Console lines and
// the statistics go to `out`, the host's own messages to `err`.
int RunHeadless(platform::Machine& machine, Program& program, RowCaster& caster,
                const HeadlessOptions& options, std::ostream& out, std::ostream& err);
