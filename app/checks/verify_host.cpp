/*
 * Runs the program once and prints a verdict for each frame and a total. RunChecked does the run
 * and the comparison; RunVerify then reads the stored results by wait number and turns them into
 * lines and an exit code.
 */
#include "app/checks/verify_host.h"

#include <cinttypes>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/checks/checked_run.h"
#include "fast/fast_caster.h"
#include "platform/exit_codes.h"
#include "platform/machine.h"
#include "renderer/driver.h"
#include "renderer/literal_caster.h"
#include "renderer/scene.h"

int RunVerify(bool literal, std::ostream& out, std::ostream& err) {
    auto machine = std::make_unique<platform::Machine>();
    auto program = std::make_unique<Program>();
    // The program's console output is held back and shown only if the run fails.
    std::ostringstream console;
    machine->console.out = &console;
    auto run = std::make_unique<CheckedRun>();
    std::unique_ptr<RowCaster> caster;
    if (literal) {
        caster = std::make_unique<LiteralCaster>(program->spans);
    } else {
        caster = std::make_unique<FastCaster>();
    }
    // Hashes are left on by default here, as the lines for matching frames print them.
    RunChecked(*machine, *program, *caster, *run);
    int matching = 0;
    for (int frame = 1; frame <= FrameCount; ++frame) {
        const int wait = WaitOfFrame(frame);
        char line[160];
        // A run that stopped early has no screen for the later waits. Frame 25 needs wait 26, so
        // after 20 waits frames 20 to 25 are listed as not rendered.
        if (wait > run->waits) {
            std::snprintf(line, sizeof line, "frame %2d: not rendered\n", frame);
        } else if (run->matches[wait]) {
            ++matching;
            std::snprintf(line, sizeof line, "frame %2d: match %016" PRIx64 "\n", frame,
                          run->hashes[wait]);
        } else {
            std::snprintf(line, sizeof line, "frame %2d: differs: %s\n", frame,
                          run->differences[wait].c_str());
        }
        out << line;
    }
    if (run->exitCode != 0) {
        err << "crown: the run ended with exit code " << run->exitCode << "\n" << console.str();
    }
    out << matching << " of " << FrameCount << " frames match\n";
    // Matching frames alone are not enough: a run that fails after the last frame still gives the
    // mismatch code.
    return matching == FrameCount && run->exitCode == platform::ExitOk ? platform::ExitOk
                                                                       : platform::ExitMismatch;
}
