#pragma once

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dac.h"
#include "platform/frame_buffer.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/probe.h"
#include "platform/retrace.h"

namespace platform {

// The small PC the program runs on. A host builds one, attaches itself to it (AttachedHost, in
// host.h) and starts the program on it.
struct Machine {
    FrameBuffer frameBuffer;
    Dac dac;
    Retrace retrace;
    Keyboard keyboard;
    Console console;
    Clock clock;
    GraphicsKernel graphics;
    Probe probe;
    Host* host = nullptr;  // the attached host, if any
};

// Reports a moment of the program's progress to the attached host, if there is one.
inline void Announce(Machine& machine, Moment moment, int value = 0) {
    ProbePoint& point = machine.probe.point;
    point.moment = moment;
    switch (moment) {
        case Moment::WaitForEnter:
            ++point.wait;
            break;
        case Moment::FrameStart:
            point.frame = value;
            break;
        case Moment::RowStart:
            point.row = value;
            point.pixel = 0;
            if (!machine.probe.rowMoments) return;
            break;
        case Moment::PixelWritten:
            ++point.pixel;
            if (!machine.probe.pixelMoments) return;
            break;
        default:
            break;
    }
    if (machine.host != nullptr) machine.host->AtMoment(machine, point);
}

// Whether anything can see single pixels, or change the keyboard, while the program writes a
// run of pixels: a host that listens for PixelWritten, or keys that come from another thread.
// Otherwise the port holds still from one moment to the next.
inline bool PixelsWatched(const Machine& machine) {
    return machine.probe.pixelMoments || machine.keyboard.live;
}

// Reports `count` written pixels at once, exactly as `count` PixelWritten moments report them
// where nobody watches single pixels.
inline void AnnounceUnwatchedPixels(Machine& machine, int count) {
    if (count == 0) return;
    machine.probe.point.moment = Moment::PixelWritten;
    machine.probe.point.pixel += count;
}

}  // namespace platform
