#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/headless/picture_scale.h"
#include "app/pacing/pace.h"
#include "platform/clock.h"

namespace platform {
struct Machine;
}
struct Program;
class RowCaster;

struct HeadlessOptions {
    // The time of day: frozen, or where a paced run's modelled clock starts.
    std::optional<platform::TimeOfDay> clock;
    std::string framesDir;     // save the screen at every wait here
    std::string keysFile;      // a key script instead of typed Enters
    std::string traceFile;     // the run's geometry
    std::optional<Pace> pace;  // held to this pace in modelled time; none: at full speed
    std::string recordFile;    // an animated GIF of the run
    PictureScale recordScale = MonitorScale;
};

// The run without a window, on a machine and program state the caller owns (both fresh), so that
// tests can look at the screen and the tables afterwards: waits are answered by typed Enters or
// by a key script, screens may be saved at every wait, the geometry traced and the run recorded.
// A paced run takes no real time: its clock starts at `clock` (else the time of day now) and
// moves only by the modelled time of the program's work, so it is reproducible to the byte.
// Console lines and the statistics go to `out` as the program shows them, the host's own
// messages to `err`.
int RunHeadless(platform::Machine& machine, Program& program, RowCaster& caster,
                const HeadlessOptions& options, std::ostream& out, std::ostream& err);
