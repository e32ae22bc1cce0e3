#pragma once

#include <string>

#include "app/pacing/run_options.h"

namespace platform {
struct Machine;
}
struct Program;
class RowCaster;

// What only the window run takes from the command line.
struct WindowOptions {
    // 320 x 200 shown at 4:3: 320*scale x 240*scale; 0 for the largest scale up to
    // DefaultScale that fits the desktop.
    int scale = 0;
    bool fullscreen = false;
    std::string shotsDir;  // where F12 saves the screen; empty: the pictures folder
};

// The window's class, which the desktop entry names as its StartupWMClass (and Wayland as its
// application id), so that the desktop shows the running window as the entry's.
constexpr const char* WindowClass = "io.github.crownbench.crown";

// Runs the program on its own thread on `machine` (with `program`'s state, its rows cast by
// `caster`), shown in an SDL2 window that the calling (main) thread owns, and returns the
// program's exit code. The program is held to `run.pace`, or without one to the pace of a run
// of DefaultRunSeconds, so that someone watching sees it draw; --pace max holds it to none.
// `run.recordFile` records the pictures presented (the clock is the caller's to freeze). Without a
// reachable display the machine's screen cannot be opened and the program takes the graphics
// kernel's error path. A recording that cannot be written ends the run before it starts, with the
// output exit code.
int RunInWindow(platform::Machine& machine, Program& program, RowCaster& caster,
                const RunOptions& run, const WindowOptions& options);
