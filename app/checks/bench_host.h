#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// What only the benchmark takes from the command line.
struct BenchOptions {
    int runs = 10;
    int warmup = 1;   // untimed runs first
    int threads = 1;  // 0: all cores
    bool json = false;
    // Time 1, 2, 4, ... threads up to the usable cores instead, `runs` rounds of them.
    bool scaling = false;
    std::string plotFile;  // with scaling: the chart of speed-up against threads, as SVG
};

// crown --bench: the whole workload of a run, every wait answered at once, timed over
// options.runs runs after options.warmup untimed ones; with `literal` the program's own rows
// instead of the fast renderer's. Exit code 1 when any frame differs from its reference.
int RunBench(const BenchOptions& options, bool literal, std::ostream& out, std::ostream& err);
// crown --bench --scaling: each thread count's runs, the counts taken in turn in every round so
// that a busy machine weighs on all of them alike, and each count's speed-up as the median of
// the rounds' own ratios. Exit code 1 when any frame differs, 4 when the chart cannot be written.
int RunScaling(const BenchOptions& options, std::ostream& out, std::ostream& err);
// The counts a scaling report times: 1, 2, 4, ... and the usable cores themselves.
std::vector<int> ScalingCounts(int cores);
