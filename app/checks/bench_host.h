#pragma once

#include <iosfwd>

// What only the benchmark takes from the command line.
struct BenchOptions {
    int runs = 10;
    int warmup = 1;   // untimed runs first
    int threads = 1;  // 0: all cores
    bool json = false;
};

// crown --bench: the whole workload of a run, every wait answered at once, timed over
// options.runs runs after options.warmup untimed ones; with `literal` the program's own rows
// instead of the fast renderer's. Exit code 1 when any frame differs from its reference.
int RunBench(const BenchOptions& options, bool literal, std::ostream& out, std::ostream& err);
