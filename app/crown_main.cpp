/*
 * Carries out the command: it parses the arguments, answers a bad command line with the error and
 * the usage text, or hands over to the function for the chosen mode and returns its result. The
 * window run is set up here, with a machine and a program that live until RunInWindow returns.
 */
#include "app/crown_main.h"

#include <iostream>
#include <memory>

#include "app/bench_host.h"
#include "app/headless_host.h"
#include "app/options.h"
#include "app/verify_host.h"
#include "app/window_host.h"
#include "platform/machine.h"
#include "renderer/driver.h"

namespace {

// The cast is unchecked, so context must point to a Program, as the pointer that RunWindowed hands
// over does.
int RunProgramEntry(platform::Machine& machine, void* context) {
    return RunProgram(machine, *static_cast<Program*>(context));
}

int RunWindowed(const Options& options, std::ostream& out) {
    auto machine = std::make_unique<platform::Machine>();
    auto program = std::make_unique<Program>();
    machine->console.out = &out;
    if (options.clock) platform::FreezeClock(machine->clock, *options.clock);
    WindowOptions window;
    window.scale = options.scale;
    window.fullscreen = options.fullscreen;
    return RunInWindow(*machine, window, RunProgramEntry, program.get());
}

}  // namespace

int CrownMain(const std::vector<std::string_view>& arguments, std::ostream& out,
              std::ostream& err) {
    const ParsedOptions parsed = ParseOptions(arguments);
    // Tested before options is used, because after an error it may be only partly filled.
    if (!parsed.error.empty()) {
        err << "crown: " << parsed.error << "\n" << UsageText();
        return UsageExitCode;
    }
    const Options& options = parsed.options;
    switch (options.mode) {
        case RunMode::Help:
            out << UsageText();
            return 0;
        case RunMode::Version:
            out << "crown " << CROWN_VERSION << "\n";
            return 0;
        case RunMode::Headless:
            return RunHeadless(options, out, err);
        case RunMode::Verify:
            return RunVerify(out, err);
        case RunMode::Bench:
            return RunBench(options, out, err);
        case RunMode::Window:
            break;
    }
    return RunWindowed(options, out);
}
