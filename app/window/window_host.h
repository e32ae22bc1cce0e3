#pragma once

#include <optional>
#include <string>

#include "app/headless/picture_scale.h"
#include "app/pacing/pace.h"

namespace platform {
struct Machine;
}
struct Program;
class RowCaster;

struct WindowOptions {
    // 320 x 200 shown at 4:3: 320*scale x 240*scale; 0 for the largest scale up to
    // DefaultScale that fits the desktop.
    int scale = 0;
    bool fullscreen = false;
    std::optional<Pace> pace;  // the program held to this pace in real time; none: full speed
    std::string shotsDir;      // where F12 saves the screen; empty: the pictures folder
    std::string recordFile;    // an animated GIF of the pictures presented
    PictureScale pictureScale = MonitorScale;  // of the screenshots and the recording
};

// The window's class, which the desktop entry names as its StartupWMClass (and Wayland as its
// application id), so that the desktop shows the running window as the entry's.
constexpr const char* WindowClass = "io.github.crownbench.crown";

// Runs the program on its own thread on `machine` (with `program`'s state, its rows cast by
// `caster`), shown in an SDL2 window that the calling (main) thread owns, and returns the
// program's exit code. Without a reachable display the machine's screen cannot be opened and the
// program takes the graphics kernel's error path. A recording that cannot be written ends the
// run before it starts, with the output exit code.
int RunInWindow(platform::Machine& machine, Program& program, RowCaster& caster,
                const WindowOptions& options);
