// A minute's recording at 25 frames a second: a picture revealed row by row over another, as
// the benchmark's screens build up; and the headless run recorded at the pace of a sixty-second
// run, as `crown --headless --record` makes it. Each reports its time and the file size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/headless/gif_file.h"
#include "app/headless/headless_host.h"
#include "app/pacing/pace.h"
#include "fast/fast_caster.h"
#include "platform/machine.h"
#include "renderer/driver.h"

namespace {

constexpr int Width = 320;
constexpr int Height = 200;
constexpr int Frames = 1500;

// Shaded bands with a little noise, so that the rows do not compress to nothing.
void Paint(Screen& screen, int seed) {
    uint32_t noise = 12345u + static_cast<uint32_t>(seed);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int band = ((x + seed * 37) / 20 + (y + seed * 11) / 25) % 8;
            const int shade = (x * 3 + y * 5 + seed * 13) % 24 + static_cast<int>(noise >> 30);
            screen.pixels[y * Width + x] = static_cast<uint8_t>(band * 32 + shade % 32);
        }
    }
    for (int i = 0; i < 256; ++i) {
        screen.palette[i] = {static_cast<uint8_t>((i % 32) * 2), static_cast<uint8_t>(i / 4),
                             static_cast<uint8_t>(63 - (i % 32) * 2)};
    }
}

void BM_MinuteRecording(benchmark::State& state) {
    const bool ticking = state.range(0) != 0;
    auto before = std::make_unique<Screen>();
    auto after = std::make_unique<Screen>();
    auto shown = std::make_unique<Screen>();
    Paint(*before, 0);
    Paint(*after, 1);
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("crown-bench-" + std::to_string(getpid()) + ".gif");
    uintmax_t bytes = 0;
    for (auto _ : state) {
        GifRecorder recorder;
        std::string error;
        if (!recorder.Open(file.string(), error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        *shown = *before;
        int revealed = 0;
        for (int frame = 0; frame < Frames; ++frame) {
            const int rows = (frame + 1) * Height / Frames;
            for (; revealed < rows; ++revealed) {
                std::copy_n(after->pixels + revealed * Width, Width,
                            shown->pixels + revealed * Width);
            }
            // A counter in the corner that changes every frame.
            if (ticking) shown->pixels[(Height - 1) * Width + Width - 1 - frame % 8] ^= 0x55;
            if (!recorder.AddFrame(*shown, std::chrono::milliseconds(40), error)) break;
        }
        if (!recorder.Finish(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        bytes = std::filesystem::file_size(file);
    }
    std::filesystem::remove(file);
    state.counters["MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(Frames),
                                                    benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MinuteRecording)->ArgName("ticking")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole run on one core, the fast renderer's rows, every wait answered at once: sixty
// seconds of modelled time at 25 frames a second, and a second for each of the 28 waits and the
// end; at 4:3 (1600 x 1200, as `crown --headless --record` makes it) and of the raw screen. The
// first iteration also measures the run's work, once for the process.
void BM_HeadlessSixtySecondRecording(benchmark::State& state) {
    const bool fourByThree = state.range(0) != 0;
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("crown-bench-run-" + std::to_string(getpid()) + ".gif");
    uintmax_t bytes = 0;
    for (auto _ : state) {
        auto machine = std::make_unique<platform::Machine>();
        auto program = std::make_unique<Program>();
        FastCaster caster;
        RunOptions shown;
        shown.clock = platform::TimeOfDay{12, 0, 0, 0};
        shown.recordFile = file.string();
        shown.rawScreen = !fourByThree;
        std::ostringstream out, err;
        if (RunHeadless(*machine, *program, caster, shown, {}, out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
        bytes = std::filesystem::file_size(file);
    }
    std::filesystem::remove(file);
    state.counters["MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_HeadlessSixtySecondRecording)
    ->ArgName("four_by_three")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

}  // namespace
