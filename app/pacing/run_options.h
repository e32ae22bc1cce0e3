#pragma once

#include <optional>
#include <string>

#include "platform/clock.h"

// What the window and the headless run take alike from the command line: how the run is
// clocked, paced and recorded.
struct RunOptions {
    // The time of day: frozen, or where a paced headless run's modelled clock starts.
    std::optional<platform::TimeOfDay> clock;
    int pace = 0;            // run at this second figure (pixels per second); 0: none asked for
    std::string recordFile;  // an animated GIF of the run
};
