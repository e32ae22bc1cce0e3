#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/checks/bench_host.h"
#include "app/headless/headless_host.h"
#include "app/pacing/run_options.h"
#include "app/window/window_host.h"
#include "platform/clock.h"

enum class RunMode { Window, Headless, Verify, Bench, Help, Version };

// The command line, in the parts each host takes as they are.
struct Options {
    RunMode mode = RunMode::Window;
    bool literal = false;      // the program's own rows instead of the fast renderer (any mode)
    RunOptions run;            // the window and headless runs: --clock, --pace, --record
    HeadlessOptions headless;  // --frames, --keys, --trace
    WindowOptions window;      // --scale, --fullscreen, --shots
    BenchOptions bench;        // --runs, --warmup, --threads, --json, --scaling, --plot
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line is valid
};

// More threads than this for each CPU the process may use cannot make the rows come faster,
// only slower.
constexpr int ThreadsPerCore = 4;
constexpr int MaxThreads = 256;
int MostUsefulThreads();

ParsedOptions ParseOptions(const std::vector<std::string_view>& arguments);
// "HH:MM:SS.hh", each field in range.
std::optional<platform::TimeOfDay> ParseTimeOfDay(std::string_view text);
std::string UsageText();
