#pragma once

#include <functional>

#include "platform/clock.h"
#include "platform/probe.h"

namespace platform {
struct Machine;
}
struct Program;
class RowCaster;

// The time of day an answered run is frozen at; the screens do not depend on it.
constexpr platform::TimeOfDay AnsweredRunClock = {12, 0, 0, 0};

// Sees each moment of an answered run; at a wait, before the Enter that answers it is typed.
using RunWatch = std::function<void(platform::Machine& machine, const platform::ProbePoint& point)>;

// A whole run as the checks, tests and benchmarks drive it: on the caller's fresh machine and
// program, the clock frozen at AnsweredRunClock, no display to keep pace with, and every wait
// answered at once by a typed Enter unless an Enter is already waiting in the key buffer (a wait
// nothing answers, such as a pause for a held Enter, ends the run with the stall's exit code).
// `watch` sees every moment first; the pixel moments only when `pixelMoments`, the row starts
// unless not `rowMoments`. Returns the program's exit code.
int RunAnswered(platform::Machine& machine, Program& program, RowCaster& caster,
                const RunWatch& watch = {}, bool pixelMoments = false, bool rowMoments = true);
