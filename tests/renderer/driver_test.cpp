// The program driver: elapsed time, the end figures, and what the screen shows at each stage.
#include "renderer/driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/answered/answered_run.h"
#include "fixtures/open_screen.h"
#include "fixtures/wait_screens.h"
#include "platform/graphics.h"
#include "platform/graphics_inline.h"
#include "platform/machine.h"
#include "platform/scan_codes.h"
#include "renderer/literal_caster.h"

using namespace platform;

namespace {

// A clock that reads the given times one after the other, the last one from then on.
void ScriptClock(Machine& machine, std::vector<TimeOfDay> times) {
    auto next = std::make_shared<size_t>(0);
    machine.clock.source = [times, next] {
        const TimeOfDay time = times[std::min(*next, times.size() - 1)];
        ++*next;
        return time;
    };
}

TimeOfDay At(int seconds, int hundredths = 0) {
    return TimeOfDay{static_cast<uint8_t>(seconds / 3600), static_cast<uint8_t>(seconds / 60 % 60),
                     static_cast<uint8_t>(seconds % 60), static_cast<uint8_t>(hundredths)};
}

TEST(ElapsedText, MinutesAndSecondsWithoutLeadingZeros) {
    const Single start = 36000.0f;  // 10:00:00.00
    const struct {
        std::vector<TimeOfDay> readings;
        const char* text;
    } cases[] = {
        {{At(36000)}, "0:0"},
        {{At(36065)}, "1:5"},
        {{At(36000 + 3600)}, "60:0"},
        {{At(36059, 40)}, "0:59"},
        {{At(36059, 50)}, "1:0"},  // 59.5 rounds to 60: to even
        {{At(36060, 50)}, "1:0"},  // 60.5 rounds to 60
        {{At(36061, 50)}, "1:2"},
        // The two parts come from two readings of the clock.
        {{At(36059), At(36060)}, "0:0"},
    };
    for (const auto& c : cases) {
        auto machine = std::make_unique<Machine>();
        ScriptClock(*machine, c.readings);
        EXPECT_EQ(ElapsedText(*machine, start).View(), c.text);
    }
}

TEST(ElapsedText, KeptTextFollowsEveryPairOfReadings) {
    // Pairs that repeat, that differ in one reading only, and a change of start: the kept text
    // is always the one worked out afresh, and the clock is read twice per text.
    const Single start = 36000.0f;
    const struct {
        TimeOfDay first, second;
        Single start;
    } calls[] = {
        {At(36000), At(36000), start},    {At(36000), At(36000), start},
        {At(36059), At(36059), start},    {At(36059), At(36060), start},
        {At(36059), At(36060), start},    {At(36060), At(36060), start},
        {At(36060, 1), At(36060), start}, {At(36060, 1), At(36060), 35000.0f},
        {At(36061), At(36061), start},
    };
    std::vector<TimeOfDay> readings;
    for (const auto& c : calls) {
        readings.push_back(c.first);
        readings.push_back(c.second);
    }
    auto kept = std::make_unique<Machine>(), fresh = std::make_unique<Machine>();
    ScriptClock(*kept, readings);
    ScriptClock(*fresh, readings);
    int reads = 0;
    kept->clock.source = [inner = kept->clock.source, &reads] {
        ++reads;
        return inner();
    };
    ElapsedTextMemo memo;
    int call = 0;
    for (const auto& c : calls) {
        SCOPED_TRACE(call++);
        const std::string expected(ElapsedText(*fresh, c.start).View());
        EXPECT_EQ(ElapsedText(*kept, c.start, memo).View(), expected);
        EXPECT_EQ(reads, 2 * call);
    }
}

TEST(ElapsedText, ARunAcrossMidnightIsNotNegative) {
    auto machine = std::make_unique<Machine>();
    ScriptClock(*machine, {At(5)});
    EXPECT_EQ(ElapsedText(*machine, 86390.0f).View(), "0:15");
    EXPECT_TRUE(ElapsedSeconds(Extended(5), 86390.0f) == Extended(15));
    EXPECT_TRUE(ElapsedSeconds(Extended(86390), 86390.0f) == Extended(0));
}

TEST(StatisticsLines, TheFiguresAreWrittenInFull) {
    const struct {
        Extended elapsed;
        const char* line1;
        const char* line2;
    } cases[] = {
        // 98395.55 would wrap to -32676 in 16 bits.
        {200, "98396", "794"},
        {1000, "19679", "159"},
        // Less than one clock tick counts as one tick.
        {0, "1967911040", "15870250"},
    };
    for (const auto& c : cases) {
        ShortText line1, line2;
        StatisticsLines(c.elapsed, c.elapsed, line1, line2);
        EXPECT_EQ(line1.View(), std::string(c.line1) + "0  pixel /(sn\xF9yuzey)");
        EXPECT_EQ(line2.View(), std::string(c.line2) + "0  pixel /sn)");
    }
}

// Records the screen at chosen moments of a whole run with a frozen clock.
struct Stages {
    std::vector<uint8_t> startDot, frame7Prepared, frame7FirstRow, frame7Done;
    std::vector<Moment> order;
};

using fixtures::SnapshotOf;

void Watch(Stages& stages, Machine& machine, const ProbePoint& point) {
    if (point.frame == 1 || point.frame == 0) {
        if (point.moment != Moment::RowStart && point.moment != Moment::PixelWritten) {
            stages.order.push_back(point.moment);
        }
    }
    if (point.frame == 7 && point.moment == Moment::FramePrepared) {
        stages.frame7Prepared = SnapshotOf(machine);
    }
    if (point.frame == 7 && point.moment == Moment::RowStart && point.row == -100) {
        stages.frame7FirstRow = SnapshotOf(machine);
    }
}

// The pixels of a text drawn alone at (x, y) in colour 63 on a cleared screen.
std::vector<uint8_t> TextAlone(int16_t x, int16_t y, const char* text) {
    auto machine = fixtures::OpenMachine();
    SetColor(*machine, 63);
    OutTextXY(*machine, x, y, text);
    return SnapshotOf(*machine);
}

uint8_t At(const std::vector<uint8_t>& screen, int x, int y) {
    return screen[y * 320 + x];
}

class DriverRun : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        stages = new Stages;
        fixtures::WaitScreens run;
        LiteralCaster caster(run.program->spans);
        exitCode =
            run.Run(caster, [](Machine& m, const ProbePoint& point) { Watch(*stages, m, point); });
        if (run.screens.size() >= 8) {
            stages->startDot = run.screens[0];    // wait 1
            stages->frame7Done = run.screens[7];  // wait 8
        }
        palette.resize(256);
        for (int i = 0; i < 256; ++i) palette[i] = ReadDacEntry(run.machine->dac, i);
    }
    static void TearDownTestSuite() { delete stages; }

    static Stages* stages;
    static int exitCode;
    static std::vector<DacEntry> palette;
};
Stages* DriverRun::stages = nullptr;
int DriverRun::exitCode = -1;
std::vector<DacEntry> DriverRun::palette;

TEST_F(DriverRun, BeforeTheFirstEnterOnlyTheCentreDotIsLit) {
    EXPECT_EQ(exitCode, 0);
    const std::vector<uint8_t>& screen = stages->startDot;
    ASSERT_EQ(screen.size(), 64000u);
    for (int offset = 0; offset < 64000; ++offset) {
        EXPECT_EQ(screen[offset], offset == 100 * 320 + 160 ? 63 : 0) << offset;
    }
}

TEST_F(DriverRun, ThePaletteIsAGreenRampRepeatedFourTimes) {
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(palette[i].red, 0);
        EXPECT_EQ(palette[i].green, i % 64);
        EXPECT_EQ(palette[i].blue, 0);
    }
}

TEST_F(DriverRun, AFrameShowsItsCounterThenTheOutlineThenTheBorderThenTheShading) {
    const std::vector<uint8_t> counter = TextAlone(10, 10, "7/25");
    // After the projection: the counter and the outline, no border yet.
    const std::vector<uint8_t>& prepared = stages->frame7Prepared;
    for (int y = 10; y < 18; ++y) {
        for (int x = 10; x < 42; ++x) {
            if (At(counter, x, y) == 63) {
                EXPECT_EQ(At(prepared, x, y), 63) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(At(prepared, 0, 100), 0);
    // The pivot marker: the outline of the 3 x 3 square around (240, 100).
    for (const auto& [x, y] : {std::pair{239, 99}, {241, 99}, {239, 101}, {241, 101}}) {
        EXPECT_EQ(At(prepared, x, y), 63);
    }
    // Before the first row: the border around the whole screen.
    const std::vector<uint8_t>& firstRow = stages->frame7FirstRow;
    for (int x = 0; x < 320; ++x) {
        EXPECT_EQ(At(firstRow, x, 0), 63);
        EXPECT_EQ(At(firstRow, x, 199), 63);
    }
    for (int y = 0; y < 200; ++y) {
        EXPECT_EQ(At(firstRow, 0, y), 63);
        EXPECT_EQ(At(firstRow, 319, y), 63);
    }
    // The finished frame: shaded pixels below 63, and the elapsed time "0:0" in its box.
    const std::vector<uint8_t>& done = stages->frame7Done;
    int shaded = 0;
    for (const uint8_t pixel : done) shaded += pixel > 0 && pixel < 63;
    EXPECT_GT(shaded, 1000);
    const std::vector<uint8_t> elapsed = TextAlone(270, 10, "0:0");
    for (int y = 10; y <= 18; ++y) {
        for (int x = 270; x <= 294; ++x) EXPECT_EQ(At(done, x, y), At(elapsed, x, y));
    }
}

TEST_F(DriverRun, TheStagesComeInTheirOrder) {
    const std::vector<Moment> expected = {Moment::MeshBuilt, Moment::WaitForEnter,
                                          Moment::FrameStart, Moment::FramePrepared,
                                          Moment::WaitForEnter};
    ASSERT_GE(stages->order.size(), expected.size());
    EXPECT_EQ(std::vector<Moment>(stages->order.begin(), stages->order.begin() + 5), expected);
}

}  // namespace
