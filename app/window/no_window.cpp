// The window host of a build without SDL: everything but the window works.
#include <iostream>

#include "app/window/window_host.h"
#include "platform/exit_codes.h"

int RunInWindow(platform::Machine&, Program&, RowCaster&, const RunOptions&, const WindowOptions&) {
    std::cerr << "crown: this build has no window; crown --headless runs without one\n";
    return platform::ExitGraphics;
}
