#include "app/checks/bench_host.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "app/checks/bench_environment.h"
#include "app/checks/checked_run.h"
#include "app/checks/usable_cores.h"
#include "app/headless/cp437.h"
#include "fast/fast_caster.h"
#include "platform/exit_codes.h"
#include "platform/machine.h"
#include "renderer/driver.h"
#include "renderer/literal_caster.h"

namespace {

struct Figures {
    int runs = 0;
    int warmup = 0;
    int threads = 1;
    bool literal = false;
    std::vector<int64_t> timesNs;  // every timed run, in order
    int64_t minNs = 0, medianNs = 0, maxNs = 0;
    double meanNs = 0, stddevNs = 0;  // the sample standard deviation
    int64_t pixelsPerRun = 0;
    int64_t coveredTestsPerRun = 0;
    std::string vectorPath = "none";
    int64_t undecidedPerRun = 0;
    bool framesMatch = true;
    std::string firstMismatch;
    ShortText line1, line2;
};

double PerSecond(int64_t count, int64_t nanoseconds) {
    return nanoseconds > 0 ? static_cast<double>(count) * 1e9 / static_cast<double>(nanoseconds)
                           : 0.0;
}

// Times one checked run, its rows cast by the fast caster when there is one, else by a literal
// caster of its own; a run that does not end normally with every frame matching is noted.
int64_t TimedRun(FastCaster* fast, Figures& figures) {
    auto machine = std::make_unique<platform::Machine>();
    auto program = std::make_unique<Program>();
    auto run = std::make_unique<CheckedRun>();
    std::ostringstream console;
    machine->console.out = &console;
    LiteralCaster literal(program->spans, true);
    RowCaster& caster = fast != nullptr ? static_cast<RowCaster&>(*fast) : literal;
    const int64_t pixelsBefore = fast != nullptr ? fast->PixelsWritten() : 0;
    const int64_t testsBefore = fast != nullptr ? fast->CoveredTests() : 0;
    const int64_t undecidedBefore = UndecidedLanes();
    const auto start = std::chrono::steady_clock::now();
    RunChecked(*machine, *program, caster, *run, false);
    const auto end = std::chrono::steady_clock::now();
    for (int frame = 1; frame <= FrameCount && figures.firstMismatch.empty(); ++frame) {
        const int wait = WaitOfFrame(frame);
        if (run->exitCode != 0 || wait > run->waits) {
            figures.firstMismatch =
                "the run ended early with exit code " + std::to_string(run->exitCode);
        } else if (!run->matches[wait]) {
            figures.firstMismatch =
                "frame " + std::to_string(frame) + ": " + run->differences[wait];
        }
    }
    if (!figures.firstMismatch.empty()) figures.framesMatch = false;
    figures.undecidedPerRun = UndecidedLanes() - undecidedBefore;
    if (fast != nullptr) {
        figures.pixelsPerRun = fast->PixelsWritten() - pixelsBefore;
        figures.coveredTestsPerRun = fast->CoveredTests() - testsBefore;
    } else {
        figures.pixelsPerRun = literal.PixelsWritten();
        figures.coveredTestsPerRun = literal.CoveredTests();
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count() -
           run->checkingNanoseconds;
}

void Summarise(Figures& f) {
    std::vector<int64_t> sorted = f.timesNs;
    std::sort(sorted.begin(), sorted.end());
    f.minNs = sorted.front();
    f.maxNs = sorted.back();
    const size_t middle = sorted.size() / 2;
    f.medianNs =
        sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
    double sum = 0;
    for (const int64_t t : sorted) sum += static_cast<double>(t);
    f.meanNs = sum / static_cast<double>(sorted.size());
    double squares = 0;
    for (const int64_t t : sorted) squares += (t - f.meanNs) * (t - f.meanNs);
    f.stddevNs =
        sorted.size() > 1 ? std::sqrt(squares / static_cast<double>(sorted.size() - 1)) : 0.0;
}

// The number an end-screen line shows: the digits before its suffix (which begins with a 0).
int64_t FigureOf(const ShortText& line) {
    const std::string_view text = line.View();
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void PrintTable(const Figures& f, std::ostream& out) {
    char text[768];
    const double ms = 1e-6;
    std::snprintf(text, sizeof text,
                  "crown --bench: %d run%s after %d warm-up run%s, %s renderer, %d thread%s\n"
                  "  run time     min %9.3f ms   median %9.3f ms   max %9.3f ms\n"
                  "               mean %8.3f ms   standard deviation %.3f ms\n"
                  "  per frame    %9.3f ms\n"
                  "  pixels       %" PRId64
                  " written per run, %.1f million per second\n"
                  "  face tests   %" PRId64 " covered per run, %.1f million per second\n",
                  f.runs, f.runs == 1 ? "" : "s", f.warmup, f.warmup == 1 ? "" : "s",
                  f.literal ? "literal" : "fast", f.threads, f.threads == 1 ? "" : "s",
                  f.minNs * ms, f.medianNs * ms, f.maxNs * ms, f.meanNs * ms, f.stddevNs * ms,
                  f.medianNs * ms / FrameCount, f.pixelsPerRun,
                  PerSecond(f.pixelsPerRun, f.medianNs) * 1e-6, f.coveredTestsPerRun,
                  PerSecond(f.coveredTestsPerRun, f.medianNs) * 1e-6);
    out << text;
    if (!f.literal) {
        out << "  vector path  " << f.vectorPath << ", " << f.undecidedPerRun
            << " lanes per run taken exactly\n";
    }
    out << "  figures      " << Cp437ToUtf8(f.line1.View()) << "\n"
        << "               " << Cp437ToUtf8(f.line2.View()) << "\n";
    out << "  frames       "
        << (f.framesMatch ? "all 25 frames of every run match the reference"
                          : "MISMATCH: " + f.firstMismatch)
        << "\n";
}

std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

void PrintJson(const Figures& f, const BenchEnvironment& environment, std::ostream& out) {
    char text[1024];
    std::snprintf(
        text, sizeof text,
        "{\"crown_version\": %s, \"renderer\": \"%s\", \"threads\": %d, \"vector_path\": \"%s\", "
        "\"runs\": %d, \"warmup\": %d, \"min_ns\": %" PRId64 ", \"median_ns\": %" PRId64
        ", \"max_ns\": %" PRId64
        ", \"mean_ns\": %.1f, \"stddev_ns\": %.1f, \"ms_per_frame\": %.6f, "
        "\"pixels_per_run\": %" PRId64
        ", \"pixels_per_second\": %.1f, \"covered_tests_per_run\": %" PRId64
        ", \"covered_tests_per_second\": %.1f, \"exact_lanes_per_run\": %" PRId64 ", ",
        JsonString(environment.version).c_str(), f.literal ? "literal" : "fast", f.threads,
        f.vectorPath.c_str(), f.runs, f.warmup, f.minNs, f.medianNs, f.maxNs, f.meanNs, f.stddevNs,
        f.medianNs * 1e-6 / FrameCount, f.pixelsPerRun, PerSecond(f.pixelsPerRun, f.medianNs),
        f.coveredTestsPerRun, PerSecond(f.coveredTestsPerRun, f.medianNs), f.undecidedPerRun);
    out << text << "\"times_ns\": [";
    for (size_t i = 0; i < f.timesNs.size(); ++i) out << (i > 0 ? ", " : "") << f.timesNs[i];
    out << "], \"statistics\": [" << JsonString(Cp437ToUtf8(f.line1.View())) << ", "
        << JsonString(Cp437ToUtf8(f.line2.View())) << "], \"statistics_figures\": ["
        << FigureOf(f.line1) << ", " << FigureOf(f.line2)
        << "], \"frames_match\": " << (f.framesMatch ? "true" : "false");
    if (!f.framesMatch) out << ", \"mismatch\": " << JsonString(f.firstMismatch);
    out << ", \"machine\": {\"cpu\": " << JsonString(environment.cpu)
        << ", \"cores\": " << environment.cores
        << ", \"compiler\": " << JsonString(environment.compiler)
        << ", \"build_type\": " << JsonString(environment.buildType)
        << ", \"date\": " << JsonString(environment.date) << "}}\n";
}

}  // namespace

int RunBench(const BenchOptions& options, bool literal, std::ostream& out, std::ostream& err) {
    Figures figures;
    figures.runs = options.runs;
    figures.warmup = options.warmup;
    figures.literal = literal;
    figures.threads = literal ? 1 : options.threads > 0 ? options.threads : UsableCores();
    // One fast caster for every run, so its threads start once.
    std::unique_ptr<FastCaster> fast;
    if (!literal) {
        fast = std::make_unique<FastCaster>(figures.threads);
        figures.vectorPath = VectorPathName(fast->Path());
    }
    for (int i = 0; i < options.warmup; ++i) TimedRun(fast.get(), figures);
    for (int i = 0; i < options.runs; ++i) figures.timesNs.push_back(TimedRun(fast.get(), figures));
    Summarise(figures);
    const Extended seconds =
        static_cast<Extended>(figures.medianNs) / static_cast<Extended>(1000000000);
    StatisticsLines(seconds, seconds, figures.line1, figures.line2);
    if (options.json) {
        PrintJson(figures, ReadBenchEnvironment(), out);
    } else {
        PrintTable(figures, out);
    }
    out.flush();
    if (!figures.framesMatch) {
        err << "crown: frames differ from the reference: " << figures.firstMismatch << "\n";
        return platform::ExitMismatch;
    }
    return platform::ExitOk;
}
