// The renderer's stages, and a whole run of the literal renderer beside the fast one, so their
// ratio is measured in one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "app/answered/answered_run.h"
#include "fast/fast_caster.h"
#include "fast/outline_sketch.h"
#include "fast/vector_path.h"
#include "platform/machine.h"
#include "platform/scan_codes.h"
#include "renderer/driver.h"
#include "renderer/literal_caster.h"
#include "renderer/projection.h"
#include "renderer/turns.h"
#include "support/screen.h"

namespace {

// A whole run as the driver does it, with every wait answered at once. Each run has a machine
// and a program of its own, made and let go of while the clock is stopped: freeing the last
// run's memory, which may go back to the system, would time more than the run.
void WholeRun(benchmark::State& state, bool literal, int threads, VectorPath path) {
    FastCaster fast(threads, path);
    int64_t pixels = 0;
    std::unique_ptr<platform::Machine> machine;
    std::unique_ptr<Program> program;
    std::unique_ptr<LiteralCaster> literalCaster;
    for (auto _ : state) {
        state.PauseTiming();
        literalCaster.reset();
        machine = std::make_unique<platform::Machine>();
        program = std::make_unique<Program>();
        literalCaster = std::make_unique<LiteralCaster>(program->spans);
        RowCaster& caster = literal ? static_cast<RowCaster&>(*literalCaster) : fast;
        const int64_t before = fast.PixelsWritten();
        state.ResumeTiming();
        benchmark::DoNotOptimize(RunAnswered(*machine, *program, caster));
        pixels = literal ? literalCaster->PixelsWritten() : fast.PixelsWritten() - before;
    }
    state.counters["pixels"] = static_cast<double>(pixels);
    if (!literal) state.SetLabel(VectorPathName(fast.Path()));
}

void BM_WholeRunLiteral(benchmark::State& state) {
    WholeRun(state, true, 1, VectorPath::Exact);
}
// Threads, on the best vector path this processor has.
void BM_WholeRunFast(benchmark::State& state) {
    WholeRun(state, false, static_cast<int>(state.range(0)), ChosenVectorPath());
}
// One thread on each vector path: 0 exact, 1 baseline, 2 AVX2, 3 AVX-512.
void BM_WholeRunFastPath(benchmark::State& state) {
    WholeRun(state, false, 1, static_cast<VectorPath>(state.range(0)));
}
BENCHMARK(BM_WholeRunLiteral)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRunFast)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_WholeRunFastPath)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The state of frame 1, ready to render.
struct FrameFixture {
    std::unique_ptr<platform::Machine> machine = std::make_unique<platform::Machine>();
    std::unique_ptr<Program> program = std::make_unique<Program>();
    std::unique_ptr<FrameSetup> frame = std::make_unique<FrameSetup>();
    std::unique_ptr<RowWorkspace> workspace = std::make_unique<RowWorkspace>();
    std::unique_ptr<RowPixels> row = std::make_unique<RowPixels>();

    FrameFixture() {
        Program& p = *program;
        BuildAngleTables(p.angles);
        SetSceneConstants(p.scene);
        BuildMesh(p.scene, p.angles);
        StartingOrientation(p.scene, p.angles);
        ProjectVertices(p.scene);
        PrepareFacePlanes(p.planes, p.scene);
        MarkMonotoneVertices(p.monotone, p.scene);
        PrepareFrameSetup(*frame, p.scene, p.planes, p.monotone);
        platform::InstallUserDriver(*machine, "svga256", [] { return int16_t{0}; });
        int16_t driver = 0, mode = 0;
        platform::InitGraph(*machine, driver, mode, "");
    }
};

// The start-up's sine and cosine tables, correctly rounded in software.
void BM_AngleTables(benchmark::State& state) {
    auto tables = std::make_unique<AngleTables>();
    for (auto _ : state) {
        BuildAngleTables(*tables);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AngleTables)->Unit(benchmark::kMicrosecond);

// The start-up's mesh: the ring's 122 extended sines and the vertices from them.
void BM_Mesh(benchmark::State& state) {
    FrameFixture f;
    auto scene = std::make_unique<Scene>();
    SetSceneConstants(*scene);
    for (auto _ : state) {
        BuildMesh(*scene, f.program->angles);
        benchmark::DoNotOptimize(scene->vertexX[VertexCount]);
    }
}
BENCHMARK(BM_Mesh)->Unit(benchmark::kMicrosecond);

void BM_FacePlanes(benchmark::State& state) {
    FrameFixture f;
    for (auto _ : state) {
        PrepareFacePlanes(f.program->planes, f.program->scene);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FacePlanes);

void BM_RowSpansLiteral(benchmark::State& state) {
    FrameFixture f;
    Program& p = *f.program;
    for (auto _ : state) {
        BuildRowSpans(p.spans, p.monotone, p.scene, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RowSpansLiteral);

void BM_RowPixelsLiteral(benchmark::State& state) {
    FrameFixture f;
    Program& p = *f.program;
    BuildRowSpans(p.spans, p.monotone, p.scene, 0);
    for (auto _ : state) {
        CastRowPixels(*f.machine, p.scene, p.planes, p.spans, 0, p.driver.pixelX);
    }
}
BENCHMARK(BM_RowPixelsLiteral);

void BM_RowPixelsFast(benchmark::State& state) {
    FrameFixture f;
    Program& p = *f.program;
    const LaneKernels& kernels = KernelsOf(ChosenVectorPath());
    for (auto _ : state) {
        ComputeRowPixels(*f.frame, kernels, 0, *f.workspace, *f.row);
        WriteRowPixels(*f.machine, 0, *f.row, p.driver.pixelX);
    }
}
BENCHMARK(BM_RowPixelsFast);

void BM_FrameFast(benchmark::State& state) {
    FrameFixture f;
    Program& p = *f.program;
    const LaneKernels& kernels = KernelsOf(ChosenVectorPath());
    for (auto _ : state) {
        PrepareFrameSetup(*f.frame, p.scene, p.planes, p.monotone);
        for (int16_t y = -100; y <= 99; ++y) {
            ComputeRowPixels(*f.frame, kernels, y, *f.workspace, *f.row);
            WriteRowPixels(*f.machine, y, *f.row, p.driver.pixelX);
        }
    }
}
BENCHMARK(BM_FrameFast)->Unit(benchmark::kMicrosecond);

// The tables of all 25 frames, from the fixture's start.
struct FrameTablesOfRun {
    Scene scene;
    FacePlanes planes;
    MonotoneFlags monotone;
};
std::unique_ptr<FrameTablesOfRun[]> TablesOfEveryFrame(Program& p) {
    auto frames = std::make_unique<FrameTablesOfRun[]>(FrameCount);
    for (int k = 0; k < FrameCount; ++k) {
        frames[k].scene = p.scene;
        ProjectVertices(frames[k].scene);
        PrepareFacePlanes(frames[k].planes, frames[k].scene);
        MarkMonotoneVertices(frames[k].monotone, frames[k].scene);
        TurnSolid(p.scene, p.angles);
    }
    return frames;
}

// A frame's setup for the fast rows (edge table, per-face terms, the walk along the edges),
// over the turns of all 25 frames.
void BM_FrameSetup(benchmark::State& state) {
    FrameFixture f;
    const auto frames = TablesOfEveryFrame(*f.program);
    for (auto _ : state) {
        for (int k = 0; k < FrameCount; ++k) {
            PrepareFrameSetup(*f.frame, frames[k].scene, frames[k].planes, frames[k].monotone);
        }
        benchmark::DoNotOptimize(f.frame->rowStart[RowCount]);
    }
}
BENCHMARK(BM_FrameSetup)->Unit(benchmark::kMicrosecond);

// Every row's pixels of all 25 frames, each frame's rows timed right after its setup, as a run
// has it: the per-row work alone.
std::chrono::steady_clock::duration RowsOfEveryFrame(FrameFixture& f,
                                                     const FrameTablesOfRun* frames,
                                                     const LaneKernels& kernels) {
    std::chrono::steady_clock::duration rows{};
    for (int k = 0; k < FrameCount; ++k) {
        PrepareFrameSetup(*f.frame, frames[k].scene, frames[k].planes, frames[k].monotone);
        const auto start = std::chrono::steady_clock::now();
        for (int16_t y = platform::TopRow; y <= platform::BottomRow; ++y) {
            ComputeRowPixels(*f.frame, kernels, y, *f.workspace, *f.row);
            benchmark::DoNotOptimize(f.row->count);
        }
        rows += std::chrono::steady_clock::now() - start;
    }
    return rows;
}

// On one thread, on the best vector path.
void BM_RowsOfEveryFrame(benchmark::State& state) {
    FrameFixture f;
    const auto frames = TablesOfEveryFrame(*f.program);
    const LaneKernels& kernels = KernelsOf(ChosenVectorPath());
    for (auto _ : state) {
        state.SetIterationTime(
            std::chrono::duration<double>(RowsOfEveryFrame(f, frames.get(), kernels)).count());
    }
}
BENCHMARK(BM_RowsOfEveryFrame)->Unit(benchmark::kMicrosecond)->UseManualTime();

// The same on several threads at once, each with a copy of everything of its own, sharing
// nothing: the slowest thread's time. Against one thread's, what the machine itself takes from a
// thread while others run; a run on that many threads cannot scale better than that. The
// counters give the fastest and the middle thread's time of the last iteration: where they stay
// near one thread's and only the slowest falls behind, the cores themselves keep pace, and it is
// one processor slowed from outside at a time.
void BM_RowsOfEveryFrameApart(benchmark::State& state) {
    const auto threads = static_cast<size_t>(state.range(0));
    const LaneKernels& kernels = KernelsOf(ChosenVectorPath());
    std::vector<std::unique_ptr<FrameFixture>> fixtures;
    std::vector<std::unique_ptr<FrameTablesOfRun[]>> frames;
    for (size_t i = 0; i < threads; ++i) {
        fixtures.push_back(std::make_unique<FrameFixture>());
        frames.push_back(TablesOfEveryFrame(*fixtures.back()->program));
    }
    std::vector<std::chrono::steady_clock::duration> times(threads);
    for (auto _ : state) {
        std::vector<std::thread> running;
        for (size_t i = 0; i < threads; ++i) {
            running.emplace_back(
                [&, i] { times[i] = RowsOfEveryFrame(*fixtures[i], frames[i].get(), kernels); });
        }
        for (std::thread& thread : running) thread.join();
        state.SetIterationTime(
            std::chrono::duration<double>(*std::max_element(times.begin(), times.end())).count());
    }
    std::sort(times.begin(), times.end());
    const auto micros = [](std::chrono::steady_clock::duration time) {
        return std::chrono::duration<double, std::micro>(time).count();
    };
    state.counters["fastest_us"] = micros(times.front());
    state.counters["middle_us"] = micros(times[times.size() / 2]);
}
BENCHMARK(BM_RowsOfEveryFrameApart)
    ->Arg(1)
    ->Arg(7)
    ->Arg(14)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

// The per-row elapsed-time box, as the driver draws it 200 times a frame.
void BM_ElapsedBox(benchmark::State& state) {
    FrameFixture f;
    platform::FreezeClock(f.machine->clock, {12, 0, 0, 0});
    platform::SetColor(*f.machine, 63);
    ElapsedTextMemo memo;
    for (auto _ : state) {
        DrawBoxedText(*f.machine, 270, 10, ElapsedText(*f.machine, 43200.0f, memo).View());
    }
}
BENCHMARK(BM_ElapsedBox);

// Clearing the screen and drawing the outline, once a frame.
void BM_ClearAndWireFrame(benchmark::State& state) {
    FrameFixture f;
    for (auto _ : state) {
        platform::ClearDevice(*f.machine);
        DrawWireFrame(*f.machine, f.program->scene);
    }
}
BENCHMARK(BM_ClearAndWireFrame)->Unit(benchmark::kMicrosecond);

// The face outlines of all 25 frames sketched and drawn, shared edges traced once.
void BM_OutlineSketches(benchmark::State& state) {
    FrameFixture f;
    const auto frames = TablesOfEveryFrame(*f.program);
    auto sketch = std::make_unique<platform::LineSketch>();
    for (auto _ : state) {
        for (int k = 0; k < FrameCount; ++k) {
            platform::ClearSketch(*sketch);
            SketchFaceOutlines(frames[k].scene, *sketch);
            benchmark::DoNotOptimize(platform::DrawSketch(*f.machine, *sketch));
        }
    }
}
BENCHMARK(BM_OutlineSketches)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
