#pragma once

#include <cstdint>
#include <string>

#include "app/golden.h"
#include "platform/clock.h"

namespace platform {
struct Machine;
}
struct Program;

// The time of day a checked run is frozen at; the screens do not depend on it.
constexpr platform::TimeOfDay CheckedRunClock = {12, 0, 0, 0};

// One headless run with a frozen clock, every wait answered at once by a typed Enter, and the
// screen at every wait compared with the built-in reference.
struct CheckedRun {
    int exitCode = -1;
    int waits = 0;
    uint64_t hashes[GoldenScreenCount + 1] = {};  // by wait number
    bool matches[GoldenScreenCount + 1] = {};
    std::string differences[GoldenScreenCount + 1];  // the first difference of a mismatch
    int64_t checkingNanoseconds = 0;                 // time spent capturing and hashing screens
};

// Runs the program on a fresh machine and program state (the caller's, both zero).
void RunChecked(platform::Machine& machine, Program& program, CheckedRun& run);

// Frame F's picture is the screen at wait F + 1.
constexpr int WaitOfFrame(int frame) {
    return frame + 1;
}
