#pragma once

#include <cstdint>
#include <string>

#include "app/answered/answered_run.h"
#include "app/checks/golden.h"
#include "app/headless/screen_capture.h"

namespace platform {
struct Machine;
}
struct Program;
class RowCaster;

// One answered run (see RunAnswered) with the screen at every wait compared with the built-in
// reference.
struct CheckedRun {
    int exitCode = -1;
    int waits = 0;
    uint64_t hashes[GoldenScreenCount + 1] = {};  // by wait number, where asked for
    bool matches[GoldenScreenCount + 1] = {};
    std::string differences[GoldenScreenCount + 1];  // the first difference of a mismatch
    int64_t checkingNanoseconds = 0;                 // time spent capturing and checking screens
    // The screens as the waits showed them. They are compared once the run is over: a check at
    // the wait itself would hold the program while threads beside it went on with its rows.
    Screen screens[GoldenScreenCount + 1];
};

// Runs the program on a fresh machine and program state (the caller's, both zero), its rows cast
// by `caster`; with `hashes`, each screen's hash too (ScreenHash). `watch`, when given, sees
// every moment first, the row starts and (with `pixelMoments`) the written pixels included: a
// test typing keys along the way.
void RunChecked(platform::Machine& machine, Program& program, RowCaster& caster, CheckedRun& run,
                bool hashes = true, const RunWatch& watch = {}, bool pixelMoments = false);

// Frame F's picture is the screen at wait F + 1.
constexpr int WaitOfFrame(int frame) {
    return frame + 1;
}
