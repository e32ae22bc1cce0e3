#pragma once

#include "app/png_file.h"

namespace platform {
struct Machine;
}

// A snapshot of the visible frame buffer and the DAC.
void CaptureScreen(const platform::Machine& machine, Screen& screen);
