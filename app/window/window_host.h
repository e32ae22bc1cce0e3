#pragma once

namespace platform {
struct Machine;
}

struct WindowOptions {
    // 320 x 200 shown at 4:3: 320*scale x 240*scale; 0 for the largest scale up to
    // DefaultScale that fits the desktop.
    int scale = 0;
    bool fullscreen = false;
};

using ProgramEntry = int (*)(platform::Machine& machine, void* context);

// Runs `entry` on its own thread on `machine`, shown in an SDL2 window that the calling (main)
// thread owns, and returns the program's exit code. Without a reachable display the machine's
// screen cannot be opened and the program takes the graphics kernel's error path.
int RunInWindow(platform::Machine& machine, const WindowOptions& options, ProgramEntry entry,
                void* context);
