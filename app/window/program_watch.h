#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

#include "app/headless/render_timing.h"
#include "app/pacing/real_time_pacer.h"
#include "app/window/touched_rows.h"
#include "app/window/window_title.h"
#include "platform/host.h"

// The window's host on the program's thread: the rows it touches noted for the monitor, held to
// the pace if one is asked for, its step told for the title, and timed. Keys are live: the event
// loop types them.
struct ProgramWatch final : platform::Host {
    RenderTiming timing;
    std::unique_ptr<RealTimePacer> pacer;  // a paced run
    TouchedRows touched;
    // What the program is doing, for the title: written here, read by the event loop.
    std::atomic<uint32_t> step{Packed({})};
    ProgramStep lastStep;  // the program's thread's own copy

    platform::HostTraits Traits() const override {
        platform::HostTraits traits;
        traits.liveKeys = true;
        traits.pixelMoments = pacer != nullptr;
        return traits;
    }
    void AtMoment(platform::Machine& machine, const platform::ProbePoint& point) override;
};

// "Rendering took ... s", on the machine's console, after a run that showed its statistics.
void ReportRenderTime(platform::Machine& machine, const RenderTiming& timing);
