#pragma once

#include <chrono>
#include <cstdint>

#include "app/pacing/paced_work.h"
#include "platform/probe.h"

namespace platform {
struct Machine;
}
struct Program;

// Holds the program back, on its own thread, until the real time has caught up with the modelled
// time of its work: at every row start and frame stage, before each wait, and within a row at the
// first written pixel after every 1/120 s of modelled time, so the picture moves on at the
// display's refresh. It sleeps, never spins, through the machine's host (SleepUntil), and wakes
// early only for a stop. The time the program spends at a wait or in the pause is the person's,
// not the model's: the schedule starts again from the moment after it.
class RealTimePacer {
  public:
    RealTimePacer(const Program& program, const Pace& pace, platform::Machine& machine)
        : work_(program, pace), machine_(machine) {}

    // At every moment, with the pixel moments (see PacedWork).
    void Follow(const platform::ProbePoint& point);
    // Holds the program to `pace` from the next moment on (a pace changed during the run); the
    // schedule starts again there, and the work already done keeps its meter.
    void ChangePace(const Pace& pace) {
        work_.SetPace(pace);
        restart_ = true;
    }

  private:
    PacedWork work_;
    platform::Machine& machine_;
    bool restart_ = true;
    std::chrono::steady_clock::time_point since_;
    int64_t sinceWork_ = 0;
    int64_t lastLook_ = 0;  // work at the last sleep
};
