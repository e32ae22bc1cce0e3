#include "app/window/program_watch.h"

#include <cstdio>
#include <iostream>

#include "platform/machine.h"

using platform::Moment;
using SteadyClock = std::chrono::steady_clock;

namespace {

void Stop(RenderTiming& timing, SteadyClock::time_point now) {
    if (!timing.running) return;
    timing.total += now - timing.since;
    timing.running = false;
}

}  // namespace

void ProgramWatch::AtMoment(platform::Machine&, const platform::ProbePoint& point) {
    ProgramWatch& watch = *this;
    if (const ProgramStep now = StepAt(point); !(now == lastStep)) {
        lastStep = now;
        step.store(Packed(now));
    }
    watch.touched.See(point);  // before the program is held back: what it drew is on show then
    if (watch.pacer) watch.pacer->Follow(point);
    RenderTiming& timing = watch.timing;
    const SteadyClock::time_point now = SteadyClock::now();
    switch (point.moment) {
        case Moment::FrameStart:
            timing.since = now;
            timing.running = true;
            ++timing.frames;
            break;
        case Moment::Pause:
        case Moment::WaitForEnter:
            Stop(timing, now);
            break;
        case Moment::FramePrepared:
            // After a pause the clock runs again from here.
            if (!timing.running) {
                timing.since = now;
                timing.running = true;
            }
            break;
        case Moment::Statistics:
            timing.statisticsShown = true;
            break;
        default:
            break;
    }
}

void ReportRenderTime(platform::Machine& machine, const RenderTiming& timing) {
    const double seconds = std::chrono::duration<double>(timing.total).count();
    char line[96];
    std::snprintf(line, sizeof line, "Rendering took %.3f s (%d frames, waits for Enter excluded)",
                  seconds, timing.frames);
    std::ostream& out = machine.console.out != nullptr ? *machine.console.out : std::cout;
    out << line << '\n';
    out.flush();
}
