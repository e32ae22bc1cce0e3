#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/probe.h"

// What the program is doing, as the window's title tells it: the person sees there what it
// waits for, and nothing is drawn into the program's own screen.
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

// A step in 32 bits, so that the program's thread can hand it to the window's as one atomic.
uint32_t Packed(ProgramStep step);
ProgramStep Unpacked(uint32_t packed);

// The window's title: the program's step, or for a while a notice (such as a screenshot's
// name) instead, and while a recording is made the file it goes to.
std::string WindowTitle(ProgramStep step, std::string_view notice, std::string_view recording);

// What the title says for a few seconds after F12: the saved file's name, or why there is
// none, from the line SaveScreenshot returned.
std::string ScreenshotNotice(std::string_view line);
