#pragma once

#include <cstdint>

#include "app/pacing/pace.h"
#include "platform/probe.h"

// The page's pace: when the program may go on, in the page's milliseconds, so that the real
// time keeps up with the modelled time of its work, as the window's pacer holds it: at every
// row start and frame stage, before each wait, and within a row at the first written pixel
// after every 1/120 s of modelled time. The page sleeps for it on the program's behalf. The
// time at a wait or in the pause is the person's: the schedule starts again after it, and after
// a change of pace.
class PagePacer {
  public:
    void SetPace(const Pace& pace) {
        pace_ = pace;
        restart_ = true;
    }
    // At `point`, after the meter priced it (`before` and `after` its totals around this
    // moment's charge): the time the program is due to go on, or a negative number where this
    // moment is not one to be held at.
    double DueAt(const platform::ProbePoint& point, int64_t before, int64_t after, double now);

  private:
    Pace pace_;
    bool restart_ = true;
    double since_ = 0;
    int64_t sinceWork_ = 0;
    int64_t lastLook_ = 0;  // work at the last hold
};
