/*
 * Measures how long whole checked runs of the program take and writes the figures as a table or as
 * JSON. Both entry points go through TimedRun, which returns one run's time and leaves the counts
 * and the first mismatch in a Figures record. RunBench times a single caster and summarises its
 * runs; RunScaling builds a fast caster per thread count, interleaves them in rounds and compares
 * them round by round. Fast casters are made before timing starts and reused, while machine and
 * program state are new for each run. After a mismatch the report is still written, but the exit
 * code tells of it.
 */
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
#include "app/checks/scaling_plot.h"
#include "app/checks/usable_cores.h"
#include "app/headless/cp437.h"
#include "fast/fast_caster.h"
#include "platform/exit_codes.h"
#include "platform/machine.h"
#include "renderer/driver.h"
#include "renderer/literal_caster.h"

namespace {

// What a report is printed from, filled in part by TimedRun and in part by Summarise. The per-run
// counts are overwritten by each run, warm-ups included, so they end up as the last run's, while
// firstMismatch keeps the earliest one found. RunScaling uses a record of this kind just to
// collect mismatches.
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
    // Stays "none" for the literal renderer, which has no vector path to name.
    std::string vectorPath = "none";
    int64_t undecidedPerRun = 0;
    bool framesMatch = true;
    std::string firstMismatch;
    // The two statistics lines as the program words them, in code page 437; they are converted to
    // UTF-8 when printed.
    ShortText line1, line2;
};

// A rate from a count and a time: 5,000,000 pixels in 20,000,000 ns give 250,000,000 per second. A
// time of zero or less gives 0 instead of a division by zero.
double PerSecond(int64_t count, int64_t nanoseconds) {
    return nanoseconds > 0 ? static_cast<double>(count) * 1e9 / static_cast<double>(nanoseconds)
                           : 0.0;
}

// Times one checked run, its rows cast by the fast caster when there is one, else by a literal
// caster of its own; a run that does not end normally with every frame matching is noted.
int64_t TimedRun(FastCaster* fast, Figures& figures) {
    // On the heap because of their size: a CheckedRun alone holds a whole Screen for every wait.
    auto machine = std::make_unique<platform::Machine>();
    auto program = std::make_unique<Program>();
    auto run = std::make_unique<CheckedRun>();
    // The machine's console writes here, which keeps its output out of the report.
    std::ostringstream console;
    machine->console.out = &console;
    LiteralCaster literal(program->spans, true);
    RowCaster& caster = fast != nullptr ? static_cast<RowCaster&>(*fast) : literal;
    // A fast caster outlives the run and its counters go on adding up, so the values before the
    // run are taken off afterwards.
    const int64_t pixelsBefore = fast != nullptr ? fast->PixelsWritten() : 0;
    const int64_t testsBefore = fast != nullptr ? fast->CoveredTests() : 0;
    const int64_t undecidedBefore = UndecidedLanes();
    const auto start = std::chrono::steady_clock::now();
    // The false leaves out the screen hashes, which nothing here reads; frames are judged by the
    // byte comparison.
    RunChecked(*machine, *program, caster, *run, false);
    const auto end = std::chrono::steady_clock::now();
    // Stops at the first mismatch and is skipped altogether once an earlier run has left one. A
    // nonzero exit code is reported at frame 1; a run that ends with code 0 after 10 waits passes
    // this test up to frame 9 and is reported at frame 10, whose wait would be 11.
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
        // This caster was made for this run alone, so its counts need no subtraction.
        figures.pixelsPerRun = literal.PixelsWritten();
        figures.coveredTestsPerRun = literal.CoveredTests();
    }
    // RunChecked captures and compares screens within the measured span and adds up the time that
    // takes; without the subtraction the checks would count as rendering time.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count() -
           run->checkingNanoseconds;
}

// Derives the minimum, median, maximum, mean and deviation from timesNs, which must hold at least
// one time. It sorts a copy, as PrintJson lists the times in the order they were run.
void Summarise(Figures& f) {
    std::vector<int64_t> sorted = f.timesNs;
    std::sort(sorted.begin(), sorted.end());
    f.minNs = sorted.front();
    f.maxNs = sorted.back();
    const size_t middle = sorted.size() / 2;
    // With an even count the two middle times are averaged in integers: 10, 20, 30, 50 give 25,
    // and 3, 4 give 3.
    f.medianNs =
        sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
    double sum = 0;
    for (const int64_t t : sorted) sum += static_cast<double>(t);
    f.meanNs = sum / static_cast<double>(sorted.size());
    double squares = 0;
    for (const int64_t t : sorted) squares += (t - f.meanNs) * (t - f.meanNs);
    // Divides by one less than the number of runs, so a single run has to be set to 0 apart.
    f.stddevNs =
        sorted.size() > 1 ? std::sqrt(squares / static_cast<double>(sorted.size() - 1)) : 0.0;
}

// The number an end-screen line shows: the digits before its suffix (which begins with a 0).
int64_t FigureOf(const ShortText& line) {
    // from_chars stops at the first character that is not a digit, so a 0 that begins the suffix
    // is read as the number's last digit. A line that starts with no digit leaves the value at 0.
    const std::string_view text = line.View();
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void PrintTable(const Figures& f, std::ostream& out) {
    char text[768];
    const double ms = 1e-6;
    // The time per frame and both rates rest on the median, so one unusually slow run hardly shows
    // in them.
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

// The machine a report was made on, and the end of the report's object.
void WriteMachineJson(const BenchEnvironment& environment, std::ostream& out) {
    // The second closing brace ends the object that the caller opened, so this has to be the last
    // thing written to a report.
    out << ", \"machine\": {\"cpu\": " << JsonString(environment.cpu)
        << ", \"cores\": " << environment.cores
        << ", \"compiler\": " << JsonString(environment.compiler)
        << ", \"build_type\": " << JsonString(environment.buildType)
        << ", \"date\": " << JsonString(environment.date) << "}}\n";
}

// Writes the report as one JSON object on a single line. The formatted head ends in a comma, the
// lists follow from the stream, and WriteMachineJson closes the object; a new field has to go in
// before that call.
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
    WriteMachineJson(environment, out);
}

}  // namespace

int RunBench(const BenchOptions& options, bool literal, std::ostream& out, std::ostream& err) {
    Figures figures;
    figures.runs = options.runs;
    figures.warmup = options.warmup;
    figures.literal = literal;
    // The literal caster is counted as one thread whatever was asked for; otherwise 0 threads
    // stands for the usable cores.
    figures.threads = literal ? 1 : options.threads > 0 ? options.threads : UsableCores();
    // One fast caster for every run, so its threads start once.
    std::unique_ptr<FastCaster> fast;
    if (!literal) {
        fast = std::make_unique<FastCaster>(figures.threads);
        figures.vectorPath = VectorPathName(fast->Path());
    }
    // The warm-up times are dropped, but a mismatch in a warm-up run is kept in figures and fails
    // the benchmark like one in a timed run. A null caster makes TimedRun use a literal one.
    for (int i = 0; i < options.warmup; ++i) TimedRun(fast.get(), figures);
    for (int i = 0; i < options.runs; ++i) figures.timesNs.push_back(TimedRun(fast.get(), figures));
    Summarise(figures);
    // The median stands in for the run's time in the program's own statistics: 250,000,000 ns
    // become 0.25 seconds.
    const Extended seconds =
        static_cast<Extended>(figures.medianNs) / static_cast<Extended>(1000000000);
    StatisticsLines(seconds, seconds, figures.line1, figures.line2);
    if (options.json) {
        PrintJson(figures, ReadBenchEnvironment(), out);
    } else {
        PrintTable(figures, out);
    }
    // Flushed before anything goes to err, so that the report comes first when both streams end at
    // the same place.
    out.flush();
    if (!figures.framesMatch) {
        err << "crown: frames differ from the reference: " << figures.firstMismatch << "\n";
        return platform::ExitMismatch;
    }
    return platform::ExitOk;
}

// The loop stops short of cores, which is then added by itself, so a power of two is not listed
// twice: 8 gives 1, 2, 4, 8 and 6 gives 1, 2, 4, 6. The list starts with 1 even for 0 cores, and
// RunScaling relies on that for its one-thread baseline.
std::vector<int> ScalingCounts(int cores) {
    std::vector<int> counts;
    for (int threads = 1; threads < cores; threads *= 2) counts.push_back(threads);
    counts.push_back(std::max(cores, 1));
    return counts;
}

namespace {

// The runs each count times in a round: their median is the round's figure, which one slow run
// does not move.
constexpr int RunsPerRound = 5;

// Takes a copy, so the caller's values keep their order: RunScaling pairs them by round after this
// call. The list must not be empty.
int64_t Median(std::vector<int64_t> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The same for ratios, where the mean of the two middle values keeps its fraction.
double MedianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The sample deviation, or 0 for fewer than two values. RunScaling passes it the round medians, so
// it shows the spread between rounds and not between single runs.
double StandardDeviation(const std::vector<int64_t>& values) {
    if (values.size() < 2) return 0;
    double sum = 0;
    for (const int64_t v : values) sum += static_cast<double>(v);
    const double mean = sum / static_cast<double>(values.size());
    double squares = 0;
    for (const int64_t v : values) squares += (v - mean) * (v - mean);
    return std::sqrt(squares / static_cast<double>(values.size() - 1));
}

// The median and the deviation printed here are taken over round medians, but the minimum is the
// fastest single run. From checks it reads just the outcome of the frame comparison.
void PrintScalingTable(const std::vector<ScalingFigure>& figures, int rounds, int cores,
                       const std::string& path, const Figures& checks, std::ostream& out) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "crown --bench --scaling: %d round%s of %d runs a thread count, the counts in "
                  "turn, %d usable core%s, %s lanes\n",
                  rounds, rounds == 1 ? "" : "s", RunsPerRound, cores, cores == 1 ? "" : "s",
                  path.c_str());
    out << text << "  threads     median        min         sd   x one thread\n";
    const double ms = 1e-6;
    for (const ScalingFigure& f : figures) {
        std::snprintf(text, sizeof text, "  %7d %7.3f ms %7.3f ms %7.3f ms %14.2f\n", f.threads,
                      f.medianNs * ms, f.minNs * ms, f.stddevNs * ms, f.speedup);
        out << text;
    }
    out << "  frames       "
        << (checks.framesMatch ? "all 25 frames of every run match the reference"
                               : "MISMATCH: " + checks.firstMismatch)
        << "\n";
}

void PrintScalingJson(const std::vector<ScalingFigure>& figures, int rounds, int cores,
                      const std::string& path, const Figures& checks,
                      const BenchEnvironment& environment, std::ostream& out) {
    out << "{\"crown_version\": " << JsonString(environment.version)
        << ", \"renderer\": \"fast\", \"vector_path\": " << JsonString(path)
        << ", \"rounds\": " << rounds << ", \"runs_per_round\": " << RunsPerRound
        << ", \"usable_cores\": " << cores << ", \"scaling\": [";
    char text[256];
    for (size_t i = 0; i < figures.size(); ++i) {
        const ScalingFigure& f = figures[i];
        std::snprintf(text, sizeof text,
                      "%s{\"threads\": %d, \"median_ns\": %" PRId64 ", \"min_ns\": %" PRId64
                      ", \"stddev_ns\": %.1f, \"speedup\": %.4f}",
                      i > 0 ? ", " : "", f.threads, f.medianNs, f.minNs, f.stddevNs, f.speedup);
        out << text;
    }
    out << "], \"frames_match\": " << (checks.framesMatch ? "true" : "false");
    if (!checks.framesMatch) out << ", \"mismatch\": " << JsonString(checks.firstMismatch);
    WriteMachineJson(environment, out);
}

}  // namespace

int RunScaling(const BenchOptions& options, std::ostream& out, std::ostream& err) {
    const int cores = UsableCores();
    const std::vector<int> counts = ScalingCounts(cores);
    const auto n = counts.size();
    // A caster for every count, made before any timing, so that each count's threads start once.
    std::vector<std::unique_ptr<FastCaster>> casters;
    for (const int threads : counts) casters.push_back(std::make_unique<FastCaster>(threads));
    // Shared by the runs of every count, so the first mismatch of any of them is the one reported.
    Figures checks;
    for (size_t c = 0; c < n; ++c) {
        for (int i = 0; i < options.warmup; ++i) TimedRun(casters[c].get(), checks);
    }
    // roundNs[c][r]: count c's median in round r; every run's time for the minimum.
    std::vector<std::vector<int64_t>> roundNs(n);
    // Starts at the largest value so that a count's first run replaces it.
    std::vector<int64_t> minNs(n, INT64_MAX);
    for (int round = 0; round < options.runs; ++round) {
        for (size_t k = 0; k < n; ++k) {
            // Each round starts at another count, and every other round goes the other way.
            const size_t turn = (k + static_cast<size_t>(round)) % n;
            // Both directions visit each count once a round. With four counts, round 0 goes 0, 1,
            // 2, 3 and round 1 goes 2, 1, 0, 3.
            const size_t c = round % 2 == 0 ? turn : n - 1 - turn;
            std::vector<int64_t> times;
            for (int i = 0; i < RunsPerRound; ++i) {
                times.push_back(TimedRun(casters[c].get(), checks));
                minNs[c] = std::min(minNs[c], times.back());
            }
            roundNs[c].push_back(Median(times));
        }
    }
    std::vector<ScalingFigure> figures;
    for (size_t c = 0; c < n; ++c) {
        std::vector<double> ratios;
        for (int round = 0; round < options.runs; ++round) {
            // One thread's median over this count's in the same round: 80 ms against 20 ms is 4.
            // Load that lasts through a round slows both sides and largely cancels out. The
            // divisor is kept at 1 or more to rule out a division by zero.
            ratios.push_back(static_cast<double>(roundNs[0][round]) /
                             static_cast<double>(std::max<int64_t>(roundNs[c][round], 1)));
        }
        figures.push_back({counts[c], Median(roundNs[c]), minNs[c], StandardDeviation(roundNs[c]),
                           MedianOf(ratios)});
    }
    const std::string path = VectorPathName(casters.front()->Path());
    // Read for the table as well, since the chart's caption names the processor.
    const BenchEnvironment environment = ReadBenchEnvironment();
    if (options.json) {
        PrintScalingJson(figures, options.runs, cores, path, checks, environment, out);
    } else {
        PrintScalingTable(figures, options.runs, cores, path, checks, out);
    }
    out.flush();
    if (!checks.framesMatch) {
        err << "crown: frames differ from the reference: " << checks.firstMismatch << "\n";
        return platform::ExitMismatch;
    }
    // Reached only when the frames match, so a run with a mismatch leaves no new chart.
    if (!options.plotFile.empty()) {
        std::string error;
        const std::string caption = "crown --bench --scaling, " + environment.cpu + ", " +
                                    std::to_string(cores) + " usable cores";
        if (!WriteScalingPlot(options.plotFile, figures, caption, error)) {
            err << "crown: " << error << "\n";
            return platform::ExitOutput;
        }
    }
    return platform::ExitOk;
}
