/*
 * Passes each probe point of the running program to the published step, the touched rows, the
 * pacer and the timing, in that order.
 */
#include "app/window/program_watch.h"

#include <cstdio>

#include "platform/machine.h"

void ProgramWatch::AtMoment(platform::Machine&, const platform::ProbePoint& point) {
    if (const ProgramStep now = StepAt(point); !(now == lastStep)) {
        lastStep = now;
        step.store(Packed(now));
    }
    touched.See(point);  // before the program is held back: what it drew is on show then
    if (pacer) pacer->Follow(point);
    // Comes after the pacer returns, so any hold is already over.
    timing.See(point);
}

void ReportRenderTime(platform::Machine& machine, const RenderTiming& timing) {
    const double seconds = std::chrono::duration<double>(timing.total).count();
    char line[96];
    // A longer text would be cut to 95 characters and still end in a null.
    std::snprintf(line, sizeof line, "Rendering took %.3f s (%d frames, waits for Enter excluded)",
                  seconds, timing.frames);
    platform::WriteConsoleLine(machine.console, line);
}
