#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

// How fast a paced run goes: modelled time per cycle of the cost table.
struct Pace {
    double nanosecondsPerCycle = 0;
};

// The paces that may be asked for, in pixels per second (the program's second figure): those at
// which the figure reads the pace within 1 % or its own step of ten, whatever the time of day.
// The program times its run by the time of day, so a run of more than a day (a pace of 18 or
// less) wraps. That time is kept in hundredths and stored as a single, whose step is 1/128 s
// late in the day: a reading is off by less than 0.01 + 2/256 s, which is under 1 % of the
// run's 1,587,025 / N seconds up to about 880,000; 800,000 leaves room for the window's pacing,
// which ends a little after its modelled time.
constexpr int64_t SlowestPace = 19;
constexpr int64_t FastestPace = 800'000;
// The figure that asks for no pace at all: as fast as this PC goes.
constexpr int PaceMax = 0;
// How long the rendering of a run that someone watches lasts when no pace is asked for: the
// window's run and a headless recording, so that the wire frame is seen replaced row by row.
constexpr double DefaultRunSeconds = 60;

// Cycles of work in a whole run from the end of the first wait to the statistics, every wait
// answered at once: the price of RunSteps.
int64_t RunWork();
// The pace of a machine whose run, its waits answered at once, ends with `figure` on the
// second statistics line (the number shown before "  pixel /sn)").
Pace PaceOfFigure(int64_t figure);
// The pace at which such a run lasts `seconds`.
Pace PaceOfRunLength(double seconds);
// The pace a run is held to: that of the figure asked for (none for PaceMax), or without one
// the pace of a run of DefaultRunSeconds when the run is watched, else none.
std::optional<Pace> ChoosePace(std::optional<int> figure, bool watched);
// The modelled time that `work` cycles take.
std::chrono::nanoseconds ModelledTime(const Pace& pace, int64_t work);
