#pragma once

#include <iosfwd>

#include "app/options.h"

// Exit code when a picture or trace cannot be written.
constexpr int OutputErrorExitCode = 4;
// Exit code of a bad command line or key script.
constexpr int UsageExitCode = 2;

// The run without a window: waits are answered by typed Enters or by a key script, screens may
// be saved at every wait and the geometry traced. Console lines and the statistics go to `out`,
// the host's own messages to `err`.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);

namespace platform {
struct Machine;
}
struct Program;
// The same run on a machine and program state the caller owns (both fresh), so that tests can
// look at the screen and the tables afterwards.
int RunHeadlessOn(platform::Machine& machine, Program& program, const Options& options,
                  std::ostream& out, std::ostream& err);
