#pragma once

#include <chrono>
#include <cstdint>

// How fast a paced run goes: modelled time per cycle of the cost table.
struct Pace {
    double nanosecondsPerCycle = 0;
};

// The fastest pace that may be asked for, in pixels per second (the program's second figure).
constexpr int64_t FastestPace = 100'000'000;

// Cycles of work in a whole run from the end of the first wait to the statistics, every wait
// answered at once: the same for every run, since the scene is fixed. Measured once, by a
// run of the fast renderer, and kept.
int64_t RunWork();
// The pace of a machine whose run, its waits answered at once, ends with `figure` on the
// second statistics line (the number shown before "  pixel /sn)").
Pace PaceOfFigure(int64_t figure);
// The pace at which such a run lasts `seconds`.
Pace PaceOfRunLength(double seconds);
// The modelled time that `work` cycles take.
std::chrono::nanoseconds ModelledTime(const Pace& pace, int64_t work);
