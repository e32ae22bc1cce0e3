#pragma once

#include <string>

// What a benchmark figure was measured on, for its report.
struct BenchEnvironment {
    std::string version;    // crown's own
    std::string cpu;        // the processor's model name
    int cores = 0;          // hardware threads
    std::string compiler;   // name and version
    std::string buildType;  // Release, Debug, ...
    std::string date;       // now, ISO 8601 in UTC
};

BenchEnvironment ReadBenchEnvironment();
