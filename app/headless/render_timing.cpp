/*
 * A stopwatch driven by the probe's moments: See banks the running stretch in `total` when the
 * program pauses or waits, and SoFar adds the open stretch without ending it.
 */
#include "app/headless/render_timing.h"

using platform::Moment;
using SteadyClock = std::chrono::steady_clock;

void RenderTiming::See(const platform::ProbePoint& point) {
    switch (point.moment) {
        case Moment::FrameStart:
            since = SteadyClock::now();
            running = true;
            ++frames;
            break;
        case Moment::Pause:
        case Moment::WaitForEnter:
            // A stop that finds the clock already stopped adds nothing, so no stretch is counted
            // twice.
            if (running) total += SteadyClock::now() - since;
            running = false;
            break;
        case Moment::FramePrepared:
            // After a pause the clock runs again from here.
            if (!running) {
                since = SteadyClock::now();
                running = true;
            }
            break;
        case Moment::Statistics:
            statisticsShown = true;
            break;
        default:
            break;
    }
}

SteadyClock::duration RenderTiming::SoFar() const {
    return running ? total + (SteadyClock::now() - since) : total;
}
