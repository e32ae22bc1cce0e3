#pragma once

#include <chrono>

namespace platform {

// A 70 Hz display: each refresh of 449 lines ends with 49 lines of vertical blanking, during
// which bit 3 of the input status register reads 1.
struct Retrace {
    std::chrono::steady_clock::time_point origin = std::chrono::steady_clock::now();
    // No display to keep pace with (a benchmark or check run): always in retrace.
    bool unpaced = false;
};

bool InVerticalRetrace(const Retrace& retrace);
// When the next vertical retrace begins; false if one is under way (or the display unpaced).
bool NextRetraceStart(const Retrace& retrace, std::chrono::steady_clock::time_point& start);

}  // namespace platform
