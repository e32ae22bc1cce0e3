#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

enum class RunMode { Window, Headless, Verify, Bench, Help, Version };

struct Options {
    RunMode mode = RunMode::Window;
    std::optional<platform::TimeOfDay> clock;  // frozen time of day
    std::string framesDir;
    std::string keysFile;
    std::string traceFile;
    int scale = 0;  // 0: the largest whole scale up to 3 that fits the desktop
    bool fullscreen = false;
    int runs = 10;
    int warmup = 1;
    int threads = 1;  // 0: all cores
    bool json = false;
    bool literal = false;    // the program's own rows instead of the fast renderer
    int pace = 0;            // the second figure a period machine would show; 0: full speed
    std::string shotsDir;    // where F12 saves screenshots; empty: the pictures folder
    std::string recordFile;  // an animated GIF of the run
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
