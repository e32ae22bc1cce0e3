#pragma once

#include <chrono>

#include "platform/probe.h"

// Time spent rendering, as a host that someone watches reports it: from each frame start to its
// wait for Enter, without the pause while Enter is held. Followed on the program's thread.
struct RenderTiming {
    std::chrono::steady_clock::time_point since;
    bool running = false;
    std::chrono::steady_clock::duration total{};
    int frames = 0;
    bool statisticsShown = false;

    // Follows the program's moments; reads the clock only at those that start or stop it.
    void See(const platform::ProbePoint& point);
    // The time so far, a frame being drawn now included.
    std::chrono::steady_clock::duration SoFar() const;
};
