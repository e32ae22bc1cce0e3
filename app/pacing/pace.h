#pragma once

#include <chrono>
#include <cstdint>

// How fast a paced run goes: modelled time per cycle of the cost table.
struct Pace {
    double nanosecondsPerCycle = 0;
};

// The fastest pace that may be asked for, in pixels per second (the program's second figure).
constexpr int64_t FastestPace = 100'000'000;
// How long a paced run lasts when no pace is asked for (a headless recording): a minute.
constexpr double DefaultRunSeconds = 60;

// Cycles of work in a whole run from the end of the first wait to the statistics, every wait
// answered at once: the price of RunSteps.
int64_t RunWork();
// The pace of a machine whose run, its waits answered at once, ends with `figure` on the
// second statistics line (the number shown before "  pixel /sn)").
Pace PaceOfFigure(int64_t figure);
// The pace at which such a run lasts `seconds`.
Pace PaceOfRunLength(double seconds);
// The pace a paced run is held to: that of `figure` when one is asked for (above 0), else that
// of a run of DefaultRunSeconds.
Pace PaceAskedFor(int64_t figure);
// The modelled time that `work` cycles take.
std::chrono::nanoseconds ModelledTime(const Pace& pace, int64_t work);
