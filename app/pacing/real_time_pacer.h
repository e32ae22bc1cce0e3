#pragma once

#include <chrono>
#include <cstdint>

#include "app/pacing/pace.h"
#include "platform/probe.h"

namespace platform {
struct Machine;
}

// Holds the program back, on its own thread, until the real time has caught up with the modelled
// time of its work: at every row start and frame stage, before each wait, and within a row at the
// first written pixel after every 1/120 s of modelled time, so the picture moves on at the
// display's refresh. It sleeps, never spins, and wakes early only for a stop. The time the
// program spends at a wait or in the pause is the person's, not the model's: the schedule starts
// again from the moment after it. It sleeps through the machine's host (SleepUntil).
class RealTimePacer {
  public:
    RealTimePacer(const Pace& pace, platform::Machine& machine) : pace_(pace), machine_(machine) {}

    // At `point`, after a WorkMeter priced it: `before` and `after` are the meter's totals before
    // and after this moment's charge.
    void Follow(const platform::ProbePoint& point, int64_t before, int64_t after);

  private:
    Pace pace_;
    platform::Machine& machine_;
    bool restart_ = true;
    std::chrono::steady_clock::time_point since_;
    int64_t sinceWork_ = 0;
    int64_t lastLook_ = 0;  // work at the last sleep
};
