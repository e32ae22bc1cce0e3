#pragma once

#include <optional>
#include <string>

#include "platform/clock.h"

// What the window and the headless run take alike from the command line: how the run is
// clocked, paced and recorded.
struct RunOptions {
    // The time of day: frozen, or where a paced headless run's modelled clock starts.
    std::optional<platform::TimeOfDay> clock;
    // The second figure (pixels per second) of the period PC to run as, or PaceMax for as fast
    // as this PC goes; absent, each run's own (ChoosePace): the window's and a recording's
    // watched, the others at full speed.
    std::optional<int> pace;
    std::string recordFile;  // an animated GIF of the run
    bool rawScreen = false;  // screenshots and recordings of the 320 x 200 screen, not 4:3
};
