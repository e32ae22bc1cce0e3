#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/probe.h"

// What the program is doing, as a host that someone watches tells it (the window's title, the
// web page's line): the person sees there what it waits for, and nothing is drawn into the
// program's own screen.
enum class ProgramStage : uint8_t {
    Starting,        // before the first frame, at the wait that starts the clock
    Drawing,         // `number` is the frame being drawn
    Paused,          // frame `number` waits for a held Enter to be released
    Waiting,         // a frame is done; `number` is the next one
    BeforeFigures,   // the last frame is done; `number` Enters bring the figures
    ShowingFigures,  // the statistics are on screen; one more Enter ends the program
};

struct ProgramStep {
    ProgramStage stage = ProgramStage::Starting;
    int number = 0;
    bool operator==(const ProgramStep&) const = default;
};

// The step the program is at after the probe's moment `point`.
ProgramStep StepAt(const platform::ProbePoint& point);

// A step in 32 bits, so that the program's thread can hand it to another as one atomic.
uint32_t Packed(ProgramStep step);
ProgramStep Unpacked(uint32_t packed);

// The step in words, in plain ASCII. At the waits, where the program ignores Esc, it adds
// `howToLeave`: the ways out this host offers.
std::string StepText(ProgramStep step, std::string_view howToLeave);
