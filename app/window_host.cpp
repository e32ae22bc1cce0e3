#include "app/window_host.h"

#include "platform/machine.h"

// Until the window exists there is no screen to show: the program takes the kernel's path for
// a screen that cannot be opened.
int RunInWindow(platform::Machine& machine, const WindowOptions&, ProgramEntry entry,
                void* context) {
    machine.graphics.displayPresent = false;
    return entry(machine, context);
}
