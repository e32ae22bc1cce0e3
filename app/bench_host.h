#pragma once

#include <iosfwd>

#include "app/options.h"

// crown --bench: the whole workload of a run, every wait answered at once, timed over
// options.runs runs after one warm-up run. Exit code 1 when any frame differs from its reference.
int RunBench(const Options& options, std::ostream& out, std::ostream& err);
