#pragma once

#include <chrono>
#include <cstdint>

#include "app/pacing/pace.h"
#include "app/pacing/work_meter.h"
#include "platform/probe.h"

struct Program;

// A paced run as a host follows it, the window in real time and the headless run in modelled
// time: the program's work priced at its moments, and the modelled time that work takes at the
// pace. The meter must see every written pixel: a host that keeps one asks for the pixel
// moments in its traits.
class PacedWork {
  public:
    PacedWork(const Program& program, const Pace& pace) : meter_(program), pace_(pace) {}

    struct Charge {
        int64_t before;  // the work up to the moment before
        int64_t after;   // and up to this one
    };
    // Charges the work up to this moment, seen on the program's thread.
    Charge See(const platform::ProbePoint& point) {
        const int64_t before = meter_.Work();
        return Charge{before, meter_.See(point)};
    }
    // The modelled time of the work since the program started.
    std::chrono::nanoseconds Elapsed() const { return ModelledTime(pace_, meter_.Work()); }
    const Pace& pace() const { return pace_; }
    // From now on at `pace`; the modelled time of the work so far changes with it.
    void SetPace(const Pace& pace) { pace_ = pace; }

  private:
    WorkMeter meter_;
    Pace pace_;
};
