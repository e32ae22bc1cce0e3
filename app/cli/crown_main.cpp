/*
 * Turns the command-line arguments into one run and returns its exit code. A usage error ends it
 * before the mode is looked at, with the message on the error stream. Help, version, verification
 * and the benchmarks need no state from here, while a window or headless run builds a fresh Run,
 * hands its parts to the host and drops them when the host returns.
 */
#include "app/cli/crown_main.h"

#include <iostream>
#include <memory>

#include "app/checks/bench_host.h"
#include "app/checks/verify_host.h"
#include "app/cli/options.h"
#include "app/headless/headless_host.h"
#include "app/window/window_host.h"
#include "fast/fast_caster.h"
#include "platform/exit_codes.h"
#include "platform/machine.h"
#include "renderer/driver.h"
#include "renderer/literal_caster.h"

namespace {

// The machine, the program's state and the caster of its rows, for one run.
struct Run {
    std::unique_ptr<platform::Machine> machine = std::make_unique<platform::Machine>();
    std::unique_ptr<Program> program = std::make_unique<Program>();
    // Declared after `program` because the literal caster is built from program->spans: the
    // program exists before the constructor body runs, and the caster is destroyed first.
    std::unique_ptr<RowCaster> caster;

    explicit Run(const Options& options) {
        if (options.literal) {
            caster = std::make_unique<LiteralCaster>(program->spans);
        } else {
            caster = std::make_unique<FastCaster>();
        }
        if (options.run.clock) platform::FreezeClock(machine->clock, *options.run.clock);
    }
};

int RunWindowed(const Options& options, std::ostream& out) {
    Run run(options);
    // The window host gets no stream arguments, so the console is given its output here, before
    // the run starts.
    run.machine->console.out = &out;
    return RunInWindow(*run.machine, *run.program, *run.caster, options.run, options.window);
}

int RunHeadlessMode(const Options& options, std::ostream& out, std::ostream& err) {
    Run run(options);
    return RunHeadless(*run.machine, *run.program, *run.caster, options.run, options.headless, out,
                       err);
}

}  // namespace

int CrownMain(const std::vector<std::string_view>& arguments, std::ostream& out,
              std::ostream& err) {
    const ParsedOptions parsed = ParseOptions(arguments);
    // Tested before the mode, since a failed parse returns options that are only partly filled in.
    if (!parsed.error.empty()) {
        err << "crown: " << parsed.error << "\nTry 'crown --help' for more.\n";
        return platform::ExitUsage;
    }
    const Options& options = parsed.options;
    switch (options.mode) {
        case RunMode::Help:
            out << UsageText();
            return platform::ExitOk;
        case RunMode::Version:
            out << "crown " << CROWN_VERSION << "\n";
            return platform::ExitOk;
        case RunMode::Headless:
            return RunHeadlessMode(options, out, err);
        case RunMode::Verify:
            return RunVerify(options.literal, out, err);
        case RunMode::Bench:
            return options.bench.scaling ? RunScaling(options.bench, out, err)
                                         : RunBench(options.bench, options.literal, out, err);
        case RunMode::Window:
            break;
    }
    return RunWindowed(options, out);
}
