// Paced headless runs: instant, the same to the byte run after run, and timed where the cost
// model puts the program's work.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>

#include "app/answered/answered_run.h"
#include "app/headless/headless_host.h"
#include "app/headless/png_file.h"
#include "app/pacing/pace.h"
#include "app/pacing/work_meter.h"
#include "app/run_fixture.h"
#include "fast/fast_caster.h"
#include "platform/exit_codes.h"
#include "platform/graphics.h"
#include "platform/machine.h"
#include "renderer/driver.h"
#include "support/clock_text.h"
#include "support/screen.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::nanoseconds;

constexpr platform::TimeOfDay Noon = {12, 0, 0, 0};

// The modelled time of every row start (when its box reads the clock) and of every written
// pixel, from an answered run watched by the same model.
struct ModelTimes {
    std::map<std::pair<int, int>, nanoseconds> rowStart;     // frame, row
    std::map<std::tuple<int, int, int>, nanoseconds> pixel;  // frame, row, pixel
    std::map<int, nanoseconds> wait;                         // wait
};

ModelTimes TimesOf(int pace) {
    auto machine = std::make_unique<platform::Machine>();
    auto program = std::make_unique<Program>();
    FastCaster caster;
    WorkMeter meter(*program);
    const Pace speed = PaceOfFigure(pace);
    ModelTimes times;
    const RunWatch watch = [&](platform::Machine&, const platform::ProbePoint& p) {
        const nanoseconds now = ModelledTime(speed, meter.See(p));
        if (p.moment == platform::Moment::RowStart) times.rowStart[{p.frame, p.row}] = now;
        if (p.moment == platform::Moment::PixelWritten) {
            times.pixel[{p.frame, p.row, p.pixel}] = now;
        }
        if (p.moment == platform::Moment::WaitForEnter) times.wait[p.wait] = now;
    };
    EXPECT_EQ(RunAnswered(*machine, *program, caster, watch, true), 0);
    return times;
}

// Seconds as an `at` moment, with all nine decimals.
std::string AtText(nanoseconds time) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%09lld",
                  static_cast<long long>(time.count() / 1000000000),
                  static_cast<long long>(time.count() % 1000000000));
    return text;
}

// The figure before the suffix of statistics line `line` (0 or 1) of a run's output.
long long Figure(const std::string& out, int line) {
    std::istringstream lines(out);
    std::string text;
    for (int i = 0; i <= line; ++i) std::getline(lines, text);
    return std::stoll(text.substr(0, text.find(' ')));
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), {});
}

class PacedRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = FreshTestFolder("crown-paced");
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<RunResult> Start(int pace, const std::string& script = "",
                                     const HeadlessOptions& options = {}) {
        RunOptions shown;
        shown.clock = Noon;
        shown.pace = pace;
        auto run = std::make_unique<RunResult>();
        RunHeadlessInto(*run, dir, script, shown, options);
        return run;
    }

    fs::path dir;
};

TEST_F(PacedRun, StatisticsShowThePaceWithinOnePercent) {
    for (const int pace : {500, 5000, 50000}) {
        const auto run = Start(pace);
        ASSERT_EQ(run->code, 0) << run->err.str();
        SCOPED_TRACE(testing::Message() << "--pace " << pace << ":\n" << run->out.str());
        // The suffixes begin with the 0 that makes ten times the whole quotient.
        EXPECT_NEAR(Figure(run->out.str(), 1), pace, pace / 100.0);
        EXPECT_NEAR(Figure(run->out.str(), 0), 124.0 * pace, 124.0 * pace / 100.0);
    }
}

// At the slowest and fastest paces taken, the second figure still reads the pace within 1 % or
// its step of ten, whatever the time of day: early, where the stored seconds are finest, late,
// where they are coarsest, and across midnight.
TEST_F(PacedRun, AtEitherEndOfItsRangeThePaceIsShownTruly) {
    const platform::TimeOfDay clocks[] = {
        {0, 0, 0, 0}, {12, 0, 0, 0}, {18, 12, 13, 50}, {23, 59, 58, 16}, {23, 59, 59, 99}};
    for (const int pace : {static_cast<int>(SlowestPace), static_cast<int>(FastestPace)}) {
        for (const platform::TimeOfDay& clock : clocks) {
            RunOptions shown;
            shown.clock = clock;
            shown.pace = pace;
            RunResult run;
            RunHeadlessInto(run, dir, "", shown, {});
            ASSERT_EQ(run.code, 0) << run.err.str();
            SCOPED_TRACE(testing::Message() << "--pace " << pace << " from " << int{clock.hour}
                                            << ":" << int{clock.minute} << ":" << int{clock.second}
                                            << "." << int{clock.hundredths} << ":\n"
                                            << run.out.str());
            EXPECT_LE(std::abs(Figure(run.out.str(), 1) - pace), std::max(pace / 100, 10));
        }
    }
}

TEST_F(PacedRun, IsTheSameToTheByteRunAfterRun) {
    HeadlessOptions options;
    options.framesDir = (dir / "first").string();
    const auto first = Start(5000, "", options);
    options.framesDir = (dir / "second").string();
    const auto second = Start(5000, "", options);
    ASSERT_EQ(first->code, 0);
    ASSERT_EQ(second->code, 0);
    EXPECT_EQ(first->out.str(), second->out.str());
    for (int wait = 1; wait <= 28; ++wait) {
        char name[32];
        std::snprintf(name, sizeof name, "wait-%02d.png", wait);
        const std::string a = ReadFile(dir / "first" / name);
        EXPECT_FALSE(a.empty()) << name;
        EXPECT_EQ(a, ReadFile(dir / "second" / name)) << name;
    }
}

TEST_F(PacedRun, EachFramesBoxShowsTheModelledTimeOfItsLastRow) {
    constexpr int Pace = 5000;
    HeadlessOptions options;
    options.framesDir = (dir / "frames").string();
    const auto run = Start(Pace, "", options);
    ASSERT_EQ(run->code, 0);
    const ModelTimes times = TimesOf(Pace);
    // What the box says at a time: the program's own text, on a clock stopped there.
    auto clockAt = std::make_unique<platform::Machine>();
    platform::FreezeClock(clockAt->clock, Noon);
    const Single startTime = SecondsOfDay(*clockAt);
    std::string last;
    for (int frame = 1; frame <= FrameCount; ++frame) {
        const int64_t hundredths =
            times.rowStart.at({frame, platform::BottomRow}) / nanoseconds(10'000'000);
        platform::FreezeClock(clockAt->clock, {12, static_cast<uint8_t>(hundredths / 6000),
                                               static_cast<uint8_t>(hundredths / 100 % 60),
                                               static_cast<uint8_t>(hundredths % 100)});
        const ShortText text = ElapsedText(*clockAt, startTime);
        auto drawn = std::make_unique<platform::Machine>();
        OpenGraphics(*drawn, 0, "");
        SetColor(*drawn, 63);
        DrawBoxedText(*drawn, 270, 10, text.View());

        char name[32];
        std::snprintf(name, sizeof name, "wait-%02d.png", frame + 1);
        const std::string png = ReadFile(dir / "frames" / name);
        auto saved = std::make_unique<Screen>();
        std::string error;
        ASSERT_TRUE(DecodePng(reinterpret_cast<const unsigned char*>(png.data()), png.size(),
                              *saved, error))
            << error;
        const int width = 8 * static_cast<int>(text.View().size()) + 1;
        int differing = 0;
        for (int y = 10; y <= 18; ++y) {
            for (int x = 270; x < 270 + width; ++x) {
                differing += saved->pixels[y * 320 + x] !=
                             drawn->frameBuffer.Get(static_cast<uint16_t>(y * 320 + x));
            }
        }
        EXPECT_EQ(differing, 0) << "frame " << frame << " should show " << text.View();
        last = std::string(text.View());
    }
    // Worked out by hand: the run takes 1587025 / 5000 = 317.4 s, the last row ends it.
    EXPECT_EQ(last, "5:17");
}

TEST_F(PacedRun, EscReleasedAtATimeEndsTheRunAtTheNextRowStart) {
    constexpr int Pace = 5000;
    const ModelTimes times = TimesOf(Pace);
    for (const int row : {-100, -20, 0, 37, 98}) {
        // Halfway between the start of the row and of the next one.
        const nanoseconds at = (times.rowStart.at({3, row}) + times.rowStart.at({3, row + 1})) / 2;
        const auto run = Start(Pace, "otherwise type Enter\nat " + AtText(at) + " press Esc\nat " +
                                         AtText(at) + " release Esc\n");
        SCOPED_TRACE(testing::Message() << "at " << AtText(at) << ", frame 3 row " << row);
        EXPECT_EQ(run->code, 0);
        EXPECT_EQ(run->machine->probe.point.frame, 3);
        EXPECT_EQ(run->machine->probe.point.moment, platform::Moment::RowStart);
        EXPECT_EQ(run->machine->probe.point.row, row + 1);
        EXPECT_EQ(run->program->driver.pixelY, row + 1);
        EXPECT_TRUE(run->machine->graphics.open);
    }
}

TEST_F(PacedRun, EscHeldAtATimeEndsTheRunRightAfterTheNextWrittenPixel) {
    constexpr int Pace = 5000;
    const ModelTimes times = TimesOf(Pace);
    for (const auto& [row, pixel] : {std::pair{0, 2}, {0, 57}, {-30, 5}, {40, 100}}) {
        ASSERT_TRUE(times.pixel.count({3, row, pixel})) << "row " << row << " pixel " << pixel;
        // Just after the pixel before: the next moment the program reaches is the pixel.
        const nanoseconds at = times.pixel.at({3, row, pixel - 1}) + nanoseconds(1);
        ASSERT_LT(at, times.pixel.at({3, row, pixel}));
        const auto run = Start(Pace, "otherwise type Enter\nat " + AtText(at) + " press Esc\n");
        SCOPED_TRACE(testing::Message() << "at " << AtText(at) << ", frame 3 row " << row);
        EXPECT_EQ(run->code, 0);
        EXPECT_EQ(run->machine->probe.point.frame, 3);
        EXPECT_EQ(run->machine->probe.point.moment, platform::Moment::PixelWritten);
        EXPECT_EQ(run->machine->probe.point.row, row);
        EXPECT_EQ(run->machine->probe.point.pixel, pixel);
    }
}

TEST_F(PacedRun, AWaitLeftToAnAtMomentLastsUntilThen) {
    constexpr int Pace = 50000;
    std::string script = "wait 1 type Enter\nat 100 type Enter\n";
    for (int wait = 3; wait <= 28; ++wait)
        script += "wait " + std::to_string(wait) + " type Enter\n";
    const auto run = Start(Pace, script);
    ASSERT_EQ(run->code, 0) << run->err.str();
    // Wait 2 lasts from the end of frame 1 to 100 s, on top of the run's own time.
    const ModelTimes times = TimesOf(Pace);
    const double seconds = 1587025.0 / Pace + (100 - times.wait.at(2).count() * 1e-9);
    const double figure = 1587025.0 / seconds;
    EXPECT_NEAR(Figure(run->out.str(), 1), figure, figure / 100);
    // Timed events before timing begins are not played: wait 1 with only an `at` stalls.
    const auto stalled = Start(Pace, "at 0 type Enter\n");
    EXPECT_EQ(stalled->code, platform::ExitStalled);
    EXPECT_EQ(stalled->machine->probe.point.wait, 1);
}

}  // namespace
